/*
 * Offers text helpers for hashing, XOR and URL escaping, and a feedback mail built on the last of
 * them. SendEmail gathers details from the game's hooks and the device, formats them into a body,
 * escapes it and hands a mailto address to the device.
 */
#include "framework/utils/quarn_util.h"

#include <fmt/format.h>

#include <cctype>
#include <stdexcept>

#include "engine/core/device.h"
#include "engine/core/md5.h"
#include "framework/hooks.h"

namespace Tovrin::Framework::QuarnUtil {

std::string MD5Encrypt(std::string_view text) {
    return Md5Hex(text);
}

std::u16string XorEncrypt(std::u16string content, std::u16string_view secretKey) {
    if (secretKey.empty()) throw std::invalid_argument("The XOR key is empty");
    // The key repeats by index: with a key of two units, content units 0, 2 and 4 meet the first
    // one.
    for (size_t i = 0; i < content.size(); ++i) content[i] ^= secretKey[i % secretKey.size()];
    return content;
}

std::u16string XorDecrypt(std::u16string data, std::u16string_view secretKey) {
    return XorEncrypt(std::move(data), secretKey);
}

std::string MyEscapeURL(std::string_view url) {
    constexpr std::string_view kUnreservedMarks = "-_.~";
    constexpr unsigned char kFirstNonAscii = 0x80;
    std::string escaped;
    for (const unsigned char byte : url) {
        // isalnum depends on the locale above ASCII, so those bytes are always escaped: "é" in
        // UTF-8 becomes "%C3%A9". Marks such as "/" and "&" are escaped too, so pass one component
        // and not a whole URL.
        const bool plain =
            (byte < kFirstNonAscii && std::isalnum(byte)) || kUnreservedMarks.find(byte) != std::string_view::npos;
        escaped += plain ? std::string(1, byte) : fmt::format("%{:02X}", byte);
    }
    return escaped;
}

void SendEmail() {
    const FeedbackInfo info = Hooks().Feedback();
    const DeviceInfo& device = Device();
    const std::string body = fmt::format(
        "My problem/suggestion is:\n\n\n\n\n\n*************************\n"
        "Please don't delete the important info below!\n"
        "Platform: {}\nVersion: {}\nPackageName: {}\nTouristID: {}\nDeviceModel: {}\nOSVersion: {}\n"
        "ScreenSize: ({:.0f},{:.0f})\nLanguage: {}\n",
        device.OperatingSystem, info.Version, info.PackageName, info.DeviceId, device.Model, info.OSVersion,
        device.ScreenSize.x, device.ScreenSize.y, Hooks().SystemLanguageName());
    // Without escaping, line breaks or an "&" in the body would break the query.
    device.OpenUrl("mailto:" + info.Address + "?subject=&body=" + MyEscapeURL(body));
}

}  // namespace Tovrin::Framework::QuarnUtil
