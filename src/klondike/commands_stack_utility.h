#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/namespaces.h"
#include "framework/architecture/roles.h"
#include "framework/utils/json_utils.h"

namespace Tovrin::Klondike {

/// One undo record: a command's type name, then the command as JSON text.
using UndoEntry = std::vector<std::string>;
/// The records that reverse one action, newest first: the order in which they are to be sent.
using UndoGroup = std::vector<UndoEntry>;

/// The undo history of the running game, stored after every change. The table decides what goes into a group and
/// replays it.
class CommandsStackUtility : public IUtility, public ICanGetUtility {
public:
    static constexpr const char* GameUndoStack = "GameUndoConfig";
    static constexpr const char* GameUndoCurStack = "GameUndoCurStack";

    /// Adds a record to the open group, opening one if need be.
    template <class Command>
    void AddCommand(const Command& command) {
        AddEntry({Command::kTypeName, JsonUtils::ToJson(command)});
    }
    /// Closes the open group, if there is one.
    void Push();
    std::optional<UndoGroup> Pop();
    std::optional<UndoGroup> Peek() const;
    /// Null, with an error in the log, for a record that is damaged or of an unknown type.
    static std::unique_ptr<AbstractCommand> GetCommand(const UndoEntry& entry);
    int Count() const { return static_cast<int>(closedGroups_.size()); }
    void Clear();
    void RecoverStack();

private:
    void AddEntry(UndoEntry entry);
    void SaveStack() const;
    void SaveCurStack() const;

    /// Oldest first, each as its JSON text, so that storing a long history is a mere concatenation.
    std::vector<std::string> closedGroups_;
    std::optional<UndoGroup> openGroup_;
};

}  // namespace Tovrin::Klondike
