#pragma once

#include <string>

#include "app/namespaces.h"
#include "framework/architecture/roles.h"

namespace Tovrin::Common {

struct WebPostReportEvent;

/// Turns the report events into posts to the game server. Only the login's reply is read.
class WebCommonController final : public AbstractController {
    void OnInit() override;
    void OnLogin();
    void OnLoginParseJsonData(const std::string& reply);
    void TakeLogin(const std::string& reply);
    void OnPostReport(const WebPostReportEvent& event);
};

}  // namespace Tovrin::Common
