#pragma once
// Tutorial notes: a small window over everything with a text, perhaps a picture and an animated
// arrow pointing at something. A note waits for one player action (a notification code from
// play/TutorialCodes.h, perhaps with a parameter such as an object's name) and fades away when it
// comes, when the player clicks the note, or after its time. The first note can be the yes/no
// question whether the player wants the notes at all; the answer goes into the current profile,
// and with the notes switched off none shows. Not a window of the engine: the game window drives
// it and draws it last. One object for the whole run, `gGameContext.tutorial`.
#include <cstdint>

#include "platform/core/Geometry.h"
#include "platform/core/TSharedString.h"
#include "platform/video/TAnimatedSprite.h"
#include "platform/video/TCachedLayer.h"
#include "platform/video/TTexture.h"
#include "play/TutorialFile.h"

class TTextLayout;

class TQETutorialWindow {
public:
    // The note's text box: 486 x 106, its width less 110 beside a picture or the buttons.
    static constexpr int kTextWidth = 486;
    static constexpr int kTextHeight = 106;
    static constexpr int kTextWidthBeside = kTextWidth - 110;
    static constexpr int kButtonTextSize = 46;
    // Fade per second both ways.
    static constexpr float kFadeRate = 3.0f;
    // The question's buttons, right of the note's centre.
    static constexpr int kYesOffset = 74;
    static constexpr int kNoOffset = 130;
    static constexpr int kPictureOffset = 100;

    TQETutorialWindow() = default;
    ~TQETutorialWindow();
    TQETutorialWindow(const TQETutorialWindow&) = delete;
    TQETutorialWindow& operator=(const TQETutorialWindow&) = delete;

    // The window and button pictures, the three text layouts and the arrow (the loader's step).
    void Init();
    // Layouts destroyed, the arrow ended and let go, no note shown; safe to call again.
    void Release();

    // Shows the note of a tutorial file, fading in from nothing over a note already shown. Does
    // nothing while the current profile has the notes off, or when the file holds no note.
    void Show(const TSharedString& file);
    // A player action: the note shown fades out when it waits for this code and parameter.
    void Notify(int code, const TSharedString& parameter);

    void Update(float seconds);
    void Draw();
    // The game window offers every left press here first; true when the note took it.
    bool OnClick(const TIntPoint& point);
    // Nothing reacts to the pointer; never taken.
    bool OnMouseMove(const TIntPoint& point);

    // The file last shown (the saved game keeps it beside `shown`).
    const TSharedString& GetFileName() const { return fileName; }
    const TTextLayout* GetText() const { return text; }

    // Fields, in order.
    int x = 0;
    int y = 0;
    int arrowX = 0;
    int arrowY = 0;
    float arrowAngle = 0.0f;
    int type = 0;
    TSharedString parameter;
    TSharedString fileName;
    bool isQuestion = false;
    bool opening = false;
    bool shown = false;
    float alpha = 0.0f;
    uint32_t showTime = 0;
    TTextLayout* text = nullptr;
    TTextLayout* yesText = nullptr;
    TTextLayout* noText = nullptr;
    TTextureRef windowImage;
    TTextureRef buttonImage;
    TTextureRef buttonHoverImage;
    TTextureRef noteImage;
    TAnimatedSpriteRef arrow;

private:
    // The note's window, text, buttons and picture: a note that holds still is drawn from a
    // picture kept of it.
    TCachedLayer notePicture;
    TIntRect NoteArea() const;

    void TakeNote(const STutorialNote& note);
    // Whether `point` lies on an opaque pixel of `image` drawn centred at (cx, cy) now.
    bool HitsPicture(const TTextureRef& image, int cx, int cy, const TIntPoint& point) const;
    void Answer(bool yes);
};
