/*
 * Plays a staggered jump over a text by tweening two values per visible character, its offset and
 * its tint. DoJump stops what runs, records the characters and starts the tweens; these write into
 * characters_ and pass the result to the text through Apply. A last timer, end_, calls back and
 * restarts a loop.
 */
#include "ui/widgets/tmp_jump.h"

#include <algorithm>
#include <cmath>

namespace Tovrin::Common {
namespace {

constexpr float kChannelSteps = 255.0f;

/// A colour channel as the text's 8-bit vertices hold it.
float ToByte(float channel) {
    // A channel of 0.5 becomes 128 / 255. The clamp also catches easings that overshoot.
    return std::nearbyint(std::clamp(channel, 0.0f, 1.0f) * kChannelSteps) / kChannelSteps;
}

Color Mix(Color from, Color to, float t) {
    return from + (to - from) * t;
}

}  // namespace

void Read(const FieldValue& value, KeyCurve& into) {
    into.Keys = value.As<std::vector<Vec2>>();
}

float KeyCurve::Evaluate(float t) const {
    // Without keys the curve is linear. With keys (0, 0), (0.5, 1) and (1, 0), a t of 0.25 gives
    // 0.5; times outside the keys take the nearest end's value.
    if (Keys.empty()) return t;
    if (t <= Keys.front().x) return Keys.front().y;
    for (std::size_t i = 1; i < Keys.size(); ++i) {
        const Vec2 a = Keys[i - 1], b = Keys[i];
        if (t <= b.x) return b.x > a.x ? a.y + (b.y - a.y) * (t - a.x) / (b.x - a.x) : b.y;
    }
    return Keys.back().y;
}

ENGINE_COMPONENT(TMPJump);

void TMPJump::Describe(Fields& fields) {
    fields.Add("_textTMP", &TMPJump::_textTMP)
        .Add("isLoop", &TMPJump::isLoop)
        .Add("changeColor", &TMPJump::changeColor);
    fields.Add("endPos", &TMPJump::endPos).Add("duration", &TMPJump::duration).Add("fadeInTime", &TMPJump::fadeInTime);
    fields.Add("endColor", &TMPJump::endColor).Add("animationCurveEase", &TMPJump::animationCurveEase);
    fields.Add("easeCurve", &TMPJump::easeCurve).Add("fadeCurve", &TMPJump::fadeCurve);
    fields.Add("ease", &TMPJump::ease, EaseNames()).Add("fadeEase", &TMPJump::fadeEase, EaseNames());
}

void TMPJump::OnCreate() {
    if (!_textTMP) _textTMP = GetNode().Get<engine::Text>();
}

void TMPJump::DoJump(std::function<void()> endCb) {
    // Comes first, because running tweens index into characters_, and because the colours below
    // are read after the looks are reset.
    Stop();
    engine::Text& text = *_textTMP;
    const int count = text.CharacterCount();
    waitTime = count > 0 ? kSpreadSeconds / static_cast<float>(count) : 0.0f;

    characters_.clear();
    for (int i = 0; i < count; ++i) {
        if (text.IsCharacterVisible(i))
            characters_.push_back({i, text.CharacterColor(i), Vec2{0.0f}, text.CharacterColor(i)});
    }
    for (std::size_t slot = 0; slot < characters_.size(); ++slot) {
        // Index counts invisible characters too, so a space leaves a gap in the rhythm: in a text
        // of 4 the steps are 0.2 seconds and the last character starts at 0.6.
        const float start = static_cast<float>(characters_[slot].Index) * waitTime;
        // The tween itself runs linearly, as Eased does the shaping.
        tweens_.push_back(tween::Value(GetNode(), 0, 1, duration,
                                       [this, slot](float t) {
                                           characters_[slot].Offset = endPos * Eased(t, false);
                                           Apply(characters_[slot]);
                                       })
                              .Ease(Ease::Linear)
                              .Delay(start));
        tweens_.push_back(tween::Value(GetNode(), 0, 1, fadeInTime,
                                       [this, slot](float t) {
                                           characters_[slot].Tint =
                                               Mix(characters_[slot].Rest, endColor, Eased(t, true));
                                           Apply(characters_[slot]);
                                       })
                              .Ease(Ease::Linear)
                              .Delay(start));
    }
    const float length = waitTime * static_cast<float>(count) + duration + kRestSeconds;
    end_ = tween::After(GetNode(), length, [this, endCb = std::move(endCb)] {
        if (endCb) endCb();
        if (isLoop) DoJump();
    });
}

void TMPJump::Stop() {
    for (const Tween& running : tweens_) running.Kill();
    tweens_.clear();
    // end_ carries the callback, so a stopped jump does not call back.
    end_.Kill();
    if (_textTMP) _textTMP->ResetCharacterLooks();
}

float TMPJump::Eased(float t, bool forColour) const {
    if (animationCurveEase) return (forColour ? fadeCurve : easeCurve).Evaluate(t);
    return Evaluate(forColour ? fadeEase : ease, t);
}

void TMPJump::Apply(const Character& character) {
    Color look = changeColor ? character.Tint : character.Rest;
    // Without a colour change the alpha still follows the tint, so the text can fade in while its
    // own colour stays.
    if (!changeColor) look.a = character.Tint.a;
    look = {ToByte(look.r), ToByte(look.g), ToByte(look.b), ToByte(look.a)};
    _textTMP->SetCharacterLook(character.Index, character.Offset, look);
}

}  // namespace Tovrin::Common
