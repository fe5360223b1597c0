// The victory animation editor: one command a line on standard input.
//
//   point X Y | card X Y [ANGLE]      place a waypoint or a card copy, in world units
//   mode points | mode cards          what a placement is, and whether the demo hides the copies
//   set FIELD JSON                    change one field of the record, such as "set pathAnimDuration 6"
//   save NAME | temp                  write NAME.json or the temporary file in the current folder
//   read NAME                         read NAME.json back into the record
//   demo | stop | wait SECONDS | shot FILE.png      play the record on a pack of cards and photograph it

#include <CLI/CLI.hpp>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "anim_editor.h"
#include "engine/core/json_reader.h"
#include "framework/utils/json_utils.h"

namespace {

using Tovrin::Common::AnimEditorMono;
using Tovrin::Common::CardsCongratulationAnimData;
namespace JsonUtils = Tovrin::Framework::JsonUtils;

bool SetField(AnimEditorMono& editor, const std::string& field, const std::string& value) {
    try {
        nlohmann::ordered_json record = nlohmann::ordered_json::parse(JsonUtils::ToJson(editor.animData));
        if (!record.contains(field)) return false;
        record[field] = engine::ParseJson(value);
        CardsCongratulationAnimData changed;
        if (!JsonUtils::FormJson(record.dump(), changed)) return false;
        editor.animData = changed;
        return true;
    } catch (const nlohmann::json::exception&) {
        return false;
    }
}

bool Execute(AnimEditorMono& editor, const std::string& line) {
    std::istringstream words(line);
    std::string command, name;
    words >> command;
    float x = 0, y = 0, angle = 0, seconds = 0;
    if (command == "point" && words >> x >> y) {
        editor.SpawnAWayPoint(x, y, 0);
    } else if (command == "card" && words >> x >> y) {
        words >> angle;
        editor.SpawnACard(x, y, 0, angle);
    } else if (command == "mode" && words >> name && (name == "points" || name == "cards")) {
        editor.isSpawnPoint = name == "points";
    } else if (command == "set" && words >> name) {
        std::string value;
        std::getline(words >> std::ws, value);
        return SetField(editor, name, value);
    } else if (command == "save" && words >> name) {
        return editor.SaveAnimDataToFile(name);
    } else if (command == "temp") {
        return editor.SaveAnimDataTemporary();
    } else if (command == "read" && words >> name) {
        return editor.ReadAnimDataAndPlay(name);
    } else if (command == "demo") {
        editor.DoAnimDemo();
    } else if (command == "stop") {
        editor.StopAnim();
    } else if (command == "wait" && words >> seconds && seconds >= 0) {
        editor.Wait(seconds);
    } else if (command == "shot" && words >> name) {
        editor.Shot(name);
    } else {
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string content;
    CLI::App app("Lays out victory animations and writes them as configuration files.");
    app.add_option("--content", content, "the built content folder (build/data)")->required();
    CLI11_PARSE(app, argc, argv);
    try {
        AnimEditorMono editor(content);
        for (std::string line; std::getline(std::cin, line);) {
            if (line.empty()) continue;
            std::cout << (Execute(editor, line) ? "ok" : "error: " + line) << std::endl;
        }
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "klondike-victory-editor: " << error.what() << '\n';
        return 1;
    }
}
