#include "probe_json.h"

#include <windows.h>

#include <cstdio>

std::string Utf8FromWide(const std::wstring& text) {
    if (text.empty()) {
        return std::string();
    }
    const int length = static_cast<int>(text.size());
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), length, &utf8[0], size, nullptr, nullptr);
    return utf8;
}

std::string JsonString(const std::wstring& text) {
    std::string quoted = "\"";
    for (unsigned char byte : Utf8FromWide(text)) {
        switch (byte) {
            case '"':
                quoted += "\\\"";
                break;
            case '\\':
                quoted += "\\\\";
                break;
            case '\n':
                quoted += "\\n";
                break;
            case '\r':
                quoted += "\\r";
                break;
            case '\t':
                quoted += "\\t";
                break;
            default:
                if (byte < 0x20) {
                    char escaped[8];
                    snprintf(escaped, sizeof escaped, "\\u%04x", byte);
                    quoted += escaped;
                } else {
                    quoted += static_cast<char>(byte);
                }
        }
    }
    return quoted + "\"";
}

std::string JsonArray(const std::vector<std::string>& json_values) {
    std::string array = "[";
    for (size_t i = 0; i < json_values.size(); ++i) {
        array += (i == 0 ? "" : ",") + json_values[i];
    }
    return array + "]";
}

JsonObject& JsonObject::Number(const char* key, long long value) {
    return Raw(key, std::to_string(value));
}

JsonObject& JsonObject::Text(const char* key, const std::wstring& value) {
    return Raw(key, JsonString(value));
}

JsonObject& JsonObject::Bool(const char* key, bool value) {
    return Raw(key, value ? "true" : "false");
}

JsonObject& JsonObject::Raw(const char* key, const std::string& json_value) {
    if (!members_.empty()) {
        members_ += ",";
    }
    members_ += "\"" + std::string(key) + "\":" + json_value;
    return *this;
}

void PrintLine(const std::string& json) {
    fwrite(json.data(), 1, json.size(), stdout);
    fputc('\n', stdout);
}
