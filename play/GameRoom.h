#pragma once
// One room of a level as "level.cfg" describes it: a full scene or a close-up shown over its
// parent inside a frame. Draws itself and its scene objects, picks the cursor under the
// pointer, turns a left press into a judged object click and keeps its ambience rotating.
#include <cstdint>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "platform/core/Geometry.h"
#include "platform/core/TSharedString.h"
#include "platform/video/TAnimatedSprite.h"
#include "platform/video/TTexture.h"

class TBlockFileReader;
class TTextLayout;
struct SBlockFileRules;

// One ambience track.
struct SSoundTrack {
    TSharedString file;  // full path
    int gap = 10000;     // ms of silence still to wait before the next track
    int remaining = 0;   // ms of the track still to play
    int channel = -1;    // sound channel it plays on; -1 none
};

class TQEGameRoom {
public:
    enum { kDarkLit = 0, kDarkSpotlight = 1, kDarkDimmed = 2 };

    TQEGameRoom();
    ~TQEGameRoom();
    TQEGameRoom(const TQEGameRoom&) = delete;
    TQEGameRoom& operator=(const TQEGameRoom&) = delete;

    // How "level.cfg" is read: six-line blocks, one room each.
    static const SBlockFileRules kFileRules;
    // The pictures and animations every room loads beside its background, for loading ahead.
    static std::vector<TSharedString> CommonPictures();
    static std::vector<TSharedString> CommonAnimations();

    // Takes the room from the block just read; bad lines are logged with their file and line.
    void Load(const TBlockFileReader& block);
    void Draw(float alpha);
    void DrawWithAnims();
    // True exactly when the click was judged wrong inside the scene area.
    bool OnMouseDown(const TIntPoint& point);
    // Close-button hover, exit caption and cursor; always false.
    bool OnMouseMove(const TIntPoint& point);
    void LeaveCloseUp();
    void PlayMusic();
    void StartSoundTracks();
    void UpdateSoundTracks(float seconds);
    // The ambience channels' level for this room's volume and the music volume.
    void ApplyAmbienceLevel();
    void PlayHintAnim(int x, int y);
    void PlayStarsAnim(int x, int y);
    void PlayFlashAnim();
    void Release();

    // Fields, in order.
    int currentTrack = 0;
    std::vector<SSoundTrack> soundTracks;
    TSharedString name;
    bool isCloseUp = false;
    int ambienceVolume = 100;
    TTextureRef labelImage;
    boost::shared_ptr<TTextLayout> labelText;
    TIntPoint labelPos;
    bool labelShown = false;
    bool closeHovered = false;
    uint8_t darkness = kDarkLit;
    TSharedString parentLocation;
    TSharedString musicFile;
    TIntPoint pointerPos;
    TTextureRef background;
    TTextureRef closeImage;
    TTextureRef spotMaskImage;
    TTextureRef spotGlowImage;
    TTextureRef frameImage;
    TTextureRef darkImage;
    TAnimatedSpriteRef flashAnim;
    TIntPoint hintAnimPos;
    TAnimatedSpriteRef hintAnim;
    TIntPoint starsAnimPos;
    TAnimatedSpriteRef starsAnim;

private:
    void StartCurrentTrack();
    void DrawDarkness(float alpha);
    void DrawLabel();
    // Cursor id for the object under the point, setting the exit caption on the way.
    int ChooseCursor(const TIntPoint& point);

    bool mDrawing = false;  // guards against close-ups whose parents lead back to them
};
