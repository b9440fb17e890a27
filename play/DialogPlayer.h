#pragma once
// Conversations over the scene: a dialog file is a list of blocks, each with an upper and a
// lower speaker (portrait at one edge, text window, optional picture in the middle). A block
// fades in, waits for a click anywhere, fades out, and the next one comes; while a dialog is
// active the rest of play refuses input and the level logic waits. Not a window: the game
// window drives it. One object for the whole run, `gGameContext.dialogPlayer`.
#include <string>
#include <vector>

#include <boost/weak_ptr.hpp>

#include "platform/core/Geometry.h"
#include "platform/core/TSharedString.h"
#include "platform/video/TSprite.h"
#include "platform/video/TTexture.h"

class TBlockFileReader;
class TSoundInstance;
class TTextLayout;

// One speaker of a block; an empty line of the file gives an empty speaker.
struct SDialogLine {
    TSpriteRef portrait;        // null for an empty speaker
    TSharedString textKey;      // text-table label; empty for an empty speaker
    bool leftSide = false;      // portrait at the left edge, window at x 300; else right, x 90
    TSpriteRef illustration;    // picture at the middle of the scene; null when none
    int voiceChannel = -1;      // effect channel of the voice; -1 when none or stopped
    TSharedString text;         // the localized text, looked up when the block is shown
    float alpha = 0.0f;         // the lower speaker is drawn at its own fade
    // The playing voice itself: a channel whose voice has ended may carry another sound by now.
    boost::weak_ptr<TSoundInstance> voice;
};

struct SDialogBlock {
    SDialogLine upper;
    SDialogLine lower;
};

class TQEDialogPlayer {
public:
    // Lines of a block: upper speaker, lower speaker, separator.
    static constexpr int kBlockLines = 3;
    // Characters kept of a line (a 2048-byte buffer).
    static constexpr int kLineMax = 2047;
    // Fade per second of a block.
    static constexpr float kFadeRate = 1.5f;
    static constexpr int kTextWidth = 445;
    static constexpr int kTextHeight = 96;

    TQEDialogPlayer() = default;
    ~TQEDialogPlayer();
    TQEDialogPlayer(const TQEDialogPlayer&) = delete;
    TQEDialogPlayer& operator=(const TQEDialogPlayer&) = delete;

    // The two text layouts and the window and backdrop images (the loader's step).
    void Init();
    // Layouts destroyed, fade 0, then Clear; safe to call again.
    void Release();
    // Ends a dialog at once: no blocks, inactive, no current block.
    void Clear();

    // Starts `file` at `firstBlock`; `instant` shows that block without its fade-in. Texts
    // always appear whole, so `noTyping` changes nothing.
    void StartDialog(const TSharedString& file, int firstBlock, bool instant, bool noTyping);
    // Reads the file's blocks; every voice in it starts playing now. A missing file gives none.
    void LoadDialog(const TSharedString& file);
    // The same from text already in memory; `source` names it in log lines.
    void LoadDialogFromText(const std::string& text, const TSharedString& source);
    // The next block, or the end of the dialog after the last one.
    void NextLine();

    void Update(float seconds);
    void Draw();
    // A press anywhere moves past a fully shown block. Never reports the press as taken: the
    // other receivers refuse it themselves while the dialog is active.
    bool OnClick(const TIntPoint& point);
    // The normal cursor while a dialog shows; never taken.
    bool OnMouseMove(const TIntPoint& point);

    const TSharedString& GetFileName() const { return fileName; }
    int GetBlockCount() const { return static_cast<int>(blocks.size()); }
    // Null for an index that is not a block.
    const SDialogBlock* BlockAt(int index) const;
    const TTextLayout* GetUpperText() const { return upperText; }
    const TTextLayout* GetLowerText() const { return lowerText; }

    // Fields, in order.
    TSharedString fileName;
    bool opening = false;
    float fade = 0.0f;
    std::vector<SDialogBlock> blocks;
    TTextLayout* upperText = nullptr;
    TTextLayout* lowerText = nullptr;
    TTextureRef windowImage;
    TTextureRef backdropImage;
    int currentBlock = -1;
    bool active = false;

private:
    void ReadBlocks(TBlockFileReader& reader);
    // Line k of the reader's block as a speaker; a malformed line is logged and left empty.
    void ReadSpeaker(const TBlockFileReader& reader, int k, SDialogLine& line);
    void StopVoices(SDialogBlock& block);
    void DrawSpeaker(const SDialogLine& line, TTextLayout* layout, bool upper, float alpha);
};
