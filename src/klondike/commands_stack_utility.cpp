/*
 * Keeps the undo history as groups of recorded commands and stores it after each change. AddEntry
 * fills the open group, Push closes it, and Pop hands back the newest closed group, whose entries
 * GetCommand turns into commands again. Closed groups are held as JSON texts, oldest first in
 * memory but newest first in storage.
 */
#include "klondike/commands_stack_utility.h"

#include "app/stored_values.h"
#include "klondike/score_commands.h"
#include "klondike/undo_commands.h"

namespace Tovrin::Klondike {
namespace {

/// Reads the record as the first of the commands whose type name it carries.
template <class Command, class... Others>
std::unique_ptr<AbstractCommand> ReadRecord(const std::string& typeName, const std::string& json) {
    if (typeName == Command::kTypeName) return std::make_unique<Command>(JsonUtils::FormJson<Command>(json));
    // The condition ends the recursion after the last type, and a name that matched none reaches
    // the throw.
    if constexpr (sizeof...(Others) > 0) return ReadRecord<Others...>(typeName, json);
    throw JsonError("unknown type " + typeName);
}

}  // namespace

void CommandsStackUtility::AddEntry(UndoEntry entry) {
    if (!openGroup_) openGroup_.emplace();
    // Entries A, B, C end up as C, B, A, so reading a group from the front meets the latest change
    // first.
    openGroup_->insert(openGroup_->begin(), std::move(entry));
    SaveCurStack();
}

void CommandsStackUtility::Push() {
    // Without an open group nothing is pushed, so a second Push in a row adds no empty undo step.
    if (!openGroup_) return;
    closedGroups_.push_back(JsonUtils::ToJson(*openGroup_));
    openGroup_.reset();
    SaveStack();
    SaveCurStack();
}

std::optional<UndoGroup> CommandsStackUtility::Pop() {
    // Entries still in the open group are not seen here; they need a Push first.
    auto group = Peek();
    if (group) {
        closedGroups_.pop_back();
        SaveStack();
    }
    return group;
}

std::optional<UndoGroup> CommandsStackUtility::Peek() const {
    if (closedGroups_.empty()) return std::nullopt;
    return JsonUtils::FormJson<UndoGroup>(closedGroups_.back());
}

std::unique_ptr<AbstractCommand> CommandsStackUtility::GetCommand(const UndoEntry& entry) {
    try {
        if (entry.size() != 2) throw JsonError("it is not a pair of texts");
        return ReadRecord<UndoMoveCardsCommand, UndoOpenTableCardCommand, UndoClickOpenCardCommand, ChangeScoreCommand,
                          ChangeMoveStepCommand>(entry[0], entry[1]);
    } catch (const JsonError& error) {
        Log::Error("An undo record is ignored: {}", error.what());
        // A record that cannot be read gives null, so callers must test the result.
        return nullptr;
    }
}

void CommandsStackUtility::Clear() {
    closedGroups_.clear();
    openGroup_.reset();
    SaveStack();
    SaveCurStack();
}

void CommandsStackUtility::RecoverStack() {
    const auto& storage = GetUtility<StorageUtillity>();
    const auto newestFirst = LoadJsonOrDefault<std::vector<UndoGroup>>(storage, GameUndoStack);
    closedGroups_.clear();
    // Storage is newest first, so it is walked backwards to put the newest group at the back,
    // where Peek and Pop look.
    for (auto group = newestFirst.rbegin(); group != newestFirst.rend(); ++group) {
        closedGroups_.push_back(JsonUtils::ToJson(*group));
    }
    openGroup_ = LoadJsonOrDefault<std::optional<UndoGroup>>(storage, GameUndoCurStack);
}

void CommandsStackUtility::SaveStack() const {
    std::string text = "[";
    for (auto group = closedGroups_.rbegin(); group != closedGroups_.rend(); ++group) {
        // The groups are already JSON, so they are only joined: g1 and g2 give [g2,g1]. A length
        // above 1 means a group has been written and a comma is due.
        if (text.size() > 1) text += ',';
        text += *group;
    }
    GetUtility<StorageUtillity>().SaveString(GameUndoStack, text += ']');
}

void CommandsStackUtility::SaveCurStack() const {
    GetUtility<StorageUtillity>().SaveJson(GameUndoCurStack, openGroup_);
}

}  // namespace Tovrin::Klondike
