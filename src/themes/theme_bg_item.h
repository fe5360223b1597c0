#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "app/enums.h"
#include "app/events.h"
#include "app/theme_records.h"
#include "engine/ui/controls.h"
#include "engine/ui/image.h"
#include "framework/architecture/capabilities.h"
#include "framework/ui/scale_ani_btn.h"

namespace Tovrin::Common {

class LoadImageHelper;

/// One cell of the theme panel: an entry's thumbnail, the marks of the current choice, of a missing download and of
/// a background that an ad unlocks, and a progress bar while its download runs. A cell is reused for other entries as
/// the grid scrolls, so whatever arrives late checks that the cell still shows the entry it was meant for.
class ThemeBgItem final : public Component, public ICanUseArchitecture {
public:
    static void Describe(Fields& fields);

    /// -1 keeps the entry and draws it again.
    void SetIndex(int index, LoadImageHelper* helper);
    void OnClickItem();
    /// The catalogue key of the entry shown.
    int NowIndex() const { return nowIndex; }

    ThemeItemType itemType = ThemeItemType::bg;
    Handle<RawImage> Bg;
    Handle<Node> Download;
    Handle<Node> Light;
    Handle<Node> TogObj;
    Handle<Node> Check;
    Handle<Slider> Progress;
    Handle<ScaleAniBtn> FaceBtn;
    Handle<Node> Play;
    Handle<Node> img_ad;

private:
    void OnCreate() override;
    void OnThemeBgUpdateLight(const ThemeBgUpdateLight& e);

    const ThemeBgConfig* BgEntry() const;
    /// The id that the choice is kept under: the entry's own for a background, the key otherwise.
    int CurrentId() const;
    bool IsLocked(const ThemeBgConfig& entry) const;
    ScaleAniBtn& Button() const;
    LoadImageHelper& OwnHelper() const;

    void DrawBg();
    void DrawCardBack();
    void DrawCardFace();
    void ShowPlaceholder();
    void LoadThumbnail(const std::string& url);
    void UpdateLight(int id);

    void ClickBg();
    void ClickCardFace();
    void LoadCardFace();
    void DownloadRes();
    void UpdateSlider(float progress, int tag);
    void OpenDownloadTip(float size, std::function<void()> action);
    void OpenRewardAdTip();

    LoadImageHelper* loadImageHelper = nullptr;
    int nowIndex = 0;
    std::filesystem::path nowName;
    std::filesystem::path nowSmallName;
    Tween slider_;
};

}  // namespace Tovrin::Common
