#pragma once

#include <string>
#include <string_view>

#include "framework/namespaces.h"

namespace Tovrin::Framework::QuarnUtil {

/// The MD5 digest as 32 lower-case hexadecimal digits.
std::string MD5Encrypt(std::string_view text);

/// XORs the text with the repeated key; doing it twice gives the text back. An empty key throws.
std::u16string XorEncrypt(std::u16string content, std::u16string_view secretKey);
std::u16string XorDecrypt(std::u16string data, std::u16string_view secretKey);

/// Percent-encodes UTF-8 text, a space as "%20".
std::string MyEscapeURL(std::string_view url);

/// Opens the device's mail client with a feedback mail that lists the game's and the device's details.
void SendEmail();

}  // namespace Tovrin::Framework::QuarnUtil
