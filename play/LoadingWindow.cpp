#include "play/LoadingWindow.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "frame/ScreenWidth.h"
#include "frame/WindowSnapshot.h"
#include "play/GameContext.h"
#include "play/GameWindow.h"
#include "platform/core/Log.h"
#include "platform/files/TTextTable.h"
#include "platform/script/TScript.h"
#include "platform/system/TPlatform.h"
#include "platform/text/TTextLayout.h"
#include "platform/video/TRenderer.h"
#include "platform/windows/TWindowManager.h"

namespace {

const TRgbaColor kGold(247 / 255.0f, 222 / 255.0f, 139 / 255.0f, 1.0f);
const int kCentred = kHAlignCenter | kVAlignCenter;
// The small black picture scaled up to the whole screen.
const float kBlackScale = 204.8f;

TSharedString LocalText(const TSharedString& label) { return TPlatform::Instance()->TextTable()->GetString(label); }

// A picture up to this size is read once to see whether it is all one colour.
const int kMaxPlainPixels = 64 * 64;

// The colour of a small picture made of one colour only; false for any other picture.
bool PlainColour(const TTextureRef& texture, TPackedColor& colour) {
    if (!texture || texture->GetWidth() * texture->GetHeight() > kMaxPlainPixels) return false;
    TPackedColor* pixels = nullptr;
    int pitch = 0;
    if (!texture->LockPixels(pixels, pitch)) return false;
    bool plain = true;
    for (int y = 0; y < texture->GetHeight() && plain; ++y)
        for (int x = 0; x < texture->GetWidth() && plain; ++x) plain = pixels[y * pitch + x].argb == pixels[0].argb;
    colour = pixels[0];
    texture->UnlockPixels();
    return plain;
}

void DestroyLayout(TTextLayout*& layout) {
    TTextLayout::Destroy(layout);
    layout = nullptr;
}

}  // namespace

TSharedString FormatIntoTemplate(const char* templ, const TSharedString& text) {
    // The result is kept within a 1024-byte buffer: the text is cut, the markup never.
    const std::string pattern = templ ? templ : "";
    const size_t at = pattern.find("%s");
    if (at == std::string::npos)
        return TSharedString(pattern.substr(0, 1023));
    const std::string head = pattern.substr(0, at);
    const std::string tail = pattern.substr(at + 2);
    const size_t frame = head.size() + tail.size();
    const size_t room = frame < 1023 ? 1023 - frame : 0;
    std::string body = text.Str();
    if (body.size() > room)
        body.resize(room);
    return TSharedString((head + body + tail).substr(0, 1023));
}

// ---------------------------------------------------------------- TQELoadingWindow

TQELoadingWindow::TQELoadingWindow() {
    SetLoadingAnim("assets/interface/sandglass.xml");
    loadText = TTextLayout::Create(FormatIntoTemplate("<font size='30'>%s</font>", LocalText("Load_text")), 1024,
                                   768, kCentred, "fonts/arial.mvec", 20, TRgbaColor(1, 1, 1, 1));
    blackTexture = TTexture::Get("assets/interface/black");
}

TQELoadingWindow::~TQELoadingWindow() {
    if (loadingAnim)
        loadingAnim->Die();
    loadingAnim.reset();
    DestroyLayout(loadText);
    blackTexture.reset();
    snapshot.reset();
}

void TQELoadingWindow::SetLoadingAnim(const TSharedString& file) {
    if (loadingAnim)
        loadingAnim->Die();
    TAnimatedSprite::CreateShared(loadingAnim, 0);
    loadingAnim->SetTexture(TAnimatedTexture::Get(file));
}

bool TQELoadingWindow::AnimateStep() {
    TGUI_FadeWindow::AnimateStep();
    // Loading only while fully shown: not while fading in, nor on the way out.
    if (currentAlpha != 1.0f)
        return true;
    const bool done = gGameContext.LoadStep();
    // One cycle of the frames counts as finished, loop or not: a looping animation never stops
    // playing, and waiting for that would keep the game from ever opening.
    const bool inCycle = loadingAnim && loadingAnim->IsPlaying(-1) && loadingAnim->GetCyclesPlayed() == 0;
    if (!done) {
        if (!inCycle && loadingAnim)
            loadingAnim->Play("DoAnim");
        return true;
    }
    // The animation always finishes its cycle before the game opens.
    if (inCycle)
        return true;
    OpenGameWindow();
    return true;
}

void TQELoadingWindow::OpenGameWindow() {
    TWindowManager* manager = TWindowManager::Instance();
    manager->WindowScript()->DoLuaString("DoModal('scripts/game.lua');");
    TWindow* found = manager->GetRoot() ? manager->GetRoot()->FindDescendant("GameWindow", -1) : nullptr;
    if (TQEGameWindow* game = WindowCast<TQEGameWindow>(found)) {
        game->SetSnapshot(TakeWindowSnapshot(this));
        mMissingGameWindowLogged = false;
    } else if (!mMissingGameWindowLogged) {
        // Without a new modal window on top the next step tries again; say so once.
        LogLine(found ? "Loading screen: the window \"GameWindow\" made by scripts/game.lua is not a game window"
                      : "Loading screen: scripts/game.lua made no window \"GameWindow\"");
        mMissingGameWindowLogged = true;
    }
    if (loadingAnim)
        loadingAnim->SetCurrentFrame(0);
}

void TQELoadingWindow::RenderSelf() { DrawLoadingPicture(nullptr); }

bool TQELoadingWindow::IsOpaque() const {
    if (!IsFullyShown() || snapshot || !blackTexture)
        return false;
    // Drawn as DrawLoadingPicture draws it: centred, scaled by kBlackScale.
    const float halfW = blackTexture->GetWidth() * kBlackScale / 2, halfH = blackTexture->GetHeight() * kBlackScale / 2;
    const float centreX = 512.0f + GetExtraScreenWidth() / 2;
    return centreX - halfW <= 0.0f && centreX + halfW >= GetWidth() && 384.0f - halfH <= 0.0f &&
           384.0f + halfH >= GetHeight();
}

void TQELoadingWindow::DrawLoadingPicture(TTextLayout* title) {
    TRenderer* renderer = TRenderer::Instance();
    const float a = currentAlpha;
    const float centreX = 512.0f + GetExtraScreenWidth() / 2;
    renderer->Begin2d();
    if (snapshot) {
        snapshot->Draw(TDrawSpec(TVec2(centreX, 384.0f), a, 1.0f, 0));
    } else {
        // The small black picture scaled to cover the whole screen, side bars included.
        if (blackTexture)
            DrawBlackPicture(centreX, a);
        if (loadText)
            loadText->RenderInRect(TIntRect(250, 670, 450, 720), 1.0f, 0.0f, a);
        if (title)
            title->RenderInRect(TIntRect(0, -80, 1024, 768), 1.0f, 0.0f, a);
        if (loadingAnim)
            loadingAnim->Draw(TDrawSpec(TVec2(442.0f, 696.0f), a, 1.0f, 0), -1);
    }
    renderer->End2d();
}

void TQELoadingWindow::DrawBlackPicture(float centreX, float alpha) {
    if (mCheckedBlack != blackTexture) {
        mCheckedBlack = blackTexture;
        mBlackIsPlain = PlainColour(blackTexture, mBlackColour);
    }
    if (!mBlackIsPlain) {
        blackTexture->DrawSprite(centreX, 384.0f, alpha, kBlackScale, 0.0f, 0);
        return;
    }
    // The same pixels as the picture scaled over the screen, filled: the software renderer
    // scales a copy that reaches past the screen through a surface of its whole size (some
    // 10 MiB here), every frame.
    const float halfW = blackTexture->GetWidth() * kBlackScale / 2, halfH = blackTexture->GetHeight() * kBlackScale / 2;
    const TIntRect area(static_cast<int>(std::floor(centreX - halfW)), static_cast<int>(std::floor(384.0f - halfH)),
                        static_cast<int>(std::ceil(centreX + halfW)), static_cast<int>(std::ceil(384.0f + halfH)));
    const uint32_t c = mBlackColour.argb;
    const float a = std::min(1.0f, std::max(0.0f, alpha));
    TRenderer::Instance()->FillRect(area, TRgbaColor(((c >> 16) & 0xFF) / 255.0f, ((c >> 8) & 0xFF) / 255.0f,
                                                     (c & 0xFF) / 255.0f, ((c >> 24) & 0xFF) / 255.0f * a));
}

// ---------------------------------------------------------------- TKAZ_LoadingWindow

TKAZ_LoadingWindow::TKAZ_LoadingWindow() {
    // The game's own pieces replace the base's.
    SetLoadingAnim("assets/menu/anims/loading.xml");
    levelName = gGameContext.GetLevelName();
    titleText = TTextLayout::Create(MakeTitleText(levelName), 1024, 768, kCentred, "fonts/episode1r.mvec", 40, kGold);
    DestroyLayout(loadText);
    loadText = TTextLayout::Create(FormatIntoTemplate("<font size='38'>%s</font>", LocalText("Load_text")), 200, 60,
                                   kCentred, "fonts/episode1r.mvec", 40, kGold);
    blackTexture = TTexture::Get("assets/interface/black");
    backgroundTexture = TTexture::Get("assets/menu/loading");
}

TKAZ_LoadingWindow::~TKAZ_LoadingWindow() {
    DestroyLayout(titleText);
    backgroundTexture.reset();
}

void TKAZ_LoadingWindow::Configure(TWindowStyle& style) { TGUI_FadeWindow::Configure(style); }

TSharedString TKAZ_LoadingWindow::MakeTitleText(const TSharedString& level) {
    const TSharedString label = TSharedString::Format("%s_loading", level.CStr());
    return FormatIntoTemplate("<outline color='393c04' size='1'><font size='64'>%s</font></outline>", LocalText(label));
}

void TKAZ_LoadingWindow::RenderSelf() {
    // The next level's title once the profile names another level.
    const TSharedString current = gGameContext.GetLevelName();
    if (current != levelName) {
        levelName = current;
        if (titleText)
            titleText->SetText(MakeTitleText(levelName));
    }
    DrawLoadingPicture(titleText);
}
