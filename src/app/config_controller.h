#pragma once

#include <string>

#include "app/namespaces.h"
#include "app/web_events.h"
#include "framework/architecture/roles.h"

namespace Tovrin::Common {

/// Asks the server for the ad policy and the file versions, and downloads the files that are newer. A file's version
/// moves forward only once the file has been checked and written, so whatever fails is asked for again at the next
/// start.
class ConfigController final : public AbstractController {
    void OnInit() override;

    void OnGetVersionConfig();
    void OnGetVersionConfigComplete(const std::string& reply);
    void OnGetConfigText(const WebGetConfigEvent& file);
    void OnGetConfigTextComplete(const WebGetConfigEvent& file, const std::string& text);
    void UseLevelFile(const WebGetConfigEvent& file, const std::string& text);
    void UseCommonFile(const WebGetConfigEvent& file);
    void SaveVersions();

    void OnGetClientConfig();
    void OnGetClientConfigComplete(const std::string& reply);
};

}  // namespace Tovrin::Common
