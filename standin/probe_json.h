// The probe's only output format: one JSON value per line, UTF-8, so the Python harness can
// read whatever a window shows without caring about the code page it was written in.
#pragma once

#include <string>
#include <vector>

std::string Utf8FromWide(const std::wstring& text);

// A quoted, escaped JSON string.
std::string JsonString(const std::wstring& text);

std::string JsonArray(const std::vector<std::string>& json_values);

// Builds {"key":value,...} keeping keys in the order they were added.
class JsonObject {
  public:
    JsonObject& Number(const char* key, long long value);
    JsonObject& Text(const char* key, const std::wstring& value);
    JsonObject& Bool(const char* key, bool value);
    JsonObject& Raw(const char* key, const std::string& json_value);
    std::string Str() const { return "{" + members_ + "}"; }

  private:
    std::string members_;
};

// Writes one line to stdout exactly as given (no CR added).
void PrintLine(const std::string& json);
