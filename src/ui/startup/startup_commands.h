#pragma once

#include "app/namespaces.h"
#include "framework/architecture/roles.h"

/// What the start of the app records about the player: consent, the day's first login, the first days' logins, and
/// the journey progress of the old format.
namespace Tovrin::Common {

/// Stores that the player accepted the terms and the privacy policy.
class AgreePrivacyCommand final : public AbstractCommand {
    void HandleModelData() override;
};

/// On the first login of a new day, starts the day's level count again.
class TryRecordUserLoginCommand final : public AbstractCommand {
    void HandleModelData() override;
};

/// Counts the calendar days on which a new player logs in, for the attribution reports of the first days.
class RecordNewUserLoginCommand final : public AbstractCommand {
    void HandleModelData() override;
};

/// Turns the journey progress of the old format into levels of the path, once per installation.
class JourneyAdapterCommand final : public AbstractCommand {
    void HandleModelData() override;
};

}  // namespace Tovrin::Common
