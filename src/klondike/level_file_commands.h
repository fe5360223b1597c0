/*
 * Declares four commands that fill level tables: the Init pair loads a named file, the Update pair
 * parses text it was given. One command of each pair serves the plain deal lists, the other the
 * journey.
 */
#pragma once

#include <string>

#include "app/namespaces.h"
#include "framework/architecture/roles.h"

/// Loading level files at start-up, and replacing them with downloaded text.
namespace Tovrin::Klondike {

class InitLevelCommands final : public AbstractCommand {
public:
    explicit InitLevelCommands(std::string fileName) : FileName(std::move(fileName)) {}
    std::string FileName;

private:
    void HandleModelData() override;
};

// Replaces the whole entry under the file name, or nothing when the text does not parse.
class UpdateLevelCommands final : public AbstractCommand {
public:
    UpdateLevelCommands(std::string fileName, std::string json)
        : FileName(std::move(fileName)), Json(std::move(json)) {}
    std::string FileName;
    std::string Json;

private:
    void HandleModelData() override;
};

class InitPushMapLevelCommand final : public AbstractCommand {
public:
    explicit InitPushMapLevelCommand(std::string fileName) : FileName(std::move(fileName)) {}
    std::string FileName;

private:
    void HandleModelData() override;
};

// Needs no file name, since the journey holds a single level table.
class UpdatePushMapLevelCommands final : public AbstractCommand {
public:
    explicit UpdatePushMapLevelCommands(std::string json) : Json(std::move(json)) {}
    std::string Json;

private:
    void HandleModelData() override;
};

}  // namespace Tovrin::Klondike
