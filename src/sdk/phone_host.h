#pragma once

#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "engine/scene/node.h"

namespace sdk {

enum class ConsentStatus { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };

/// Stands in for the app's own class on the phone, whose methods are called by name. Its consent form is a plain card
/// with two buttons, and the player's answer is kept across runs.
class PhoneHost {
public:
    static constexpr const char* kClassName = "com.tovrin.klondike.PlatformFunction";

    /// Arguments and results are ints, with 1 and 0 for true and false. Throws for an unknown class or method.
    int Call(const std::string& className, const std::string& method, const std::vector<int>& args = {});

    /// Does what the form's buttons do.
    void AnswerForm(bool consent);

    engine::Signal<> FormOpened;
    engine::Signal<> FormClosed;

    // The script
    bool Notch = false;
    bool Broken = false;  ///< Every call throws.
    int SystemVersion = 33;

    // The record
    std::vector<std::string> Calls;

private:
    void UpdateConsent();
    void OpenForm();

    bool hasForm_ = false;
    engine::Handle<engine::Node> form_;
};

PhoneHost& Phone();

}  // namespace sdk
