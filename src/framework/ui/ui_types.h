#pragma once

#include <any>
#include <concepts>
#include <memory>
#include <string>

#include "framework/namespaces.h"

namespace Tovrin::Framework {

/// The layers of the UI root. A higher one draws above a lower one.
enum class UILevel {
    AlwayBottom = -3,
    Bg = -2,
    Menu = -1,
    AnimationUnder = 0,
    Panel = 1,
    PopUI = 2,
    AnimationOn = 3,
    Guide = 4,
    Toast = 5,
    Forward = 6,
    Net = 7,
    Tip = 8,
    AlwayTop = 100,
};

enum class PanelOpenAction { Normal, Scale, Fade };
/// Single reuses an open panel of the same name.
enum class PanelOpenType { Single, Multiple };
enum class PanelState { Opening, Show, Hide, Closed };

/// Base of the record that a panel is opened with.
struct UIPanelData {};

/// A panel's opening data, or none. Any record derived from UIPanelData converts to it; copies share the record.
class UIData {
public:
    UIData() = default;
    template <std::derived_from<UIPanelData> T>
    UIData(T data) : data_(std::make_shared<std::any>(std::move(data))) {}

    /// The record, or null when there is none or it is of another type.
    template <class T>
    T* As() const {
        return std::any_cast<T>(data_.get());
    }

    /// A copy of the record, or a default one.
    template <class T>
    T Get() const {
        return As<T>() ? *As<T>() : T{};
    }

private:
    std::shared_ptr<std::any> data_;
};

/// How a panel is opened: `UIKit::OpenPanel(name, {.Level = UILevel::PopUI, .Data = TipData{...}})`.
struct PanelOptions {
    UILevel Level = UILevel::Panel;
    PanelOpenAction Action = PanelOpenAction::Scale;
    UIData Data;
    bool IsReport = true;
    bool OpenAudio = true;
    bool CloseAudio = true;
    PanelOpenType OpenType = PanelOpenType::Single;
};

/// What the kit remembers of an open or stacked panel.
struct PanelInfo {
    std::string GameObjName;
    UILevel Level = UILevel::Panel;
    UIData Data;
};

}  // namespace Tovrin::Framework
