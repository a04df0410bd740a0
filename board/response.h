// SPDX-FileCopyrightText: 2026 The Tessel developers
// SPDX-License-Identifier: MIT

// One answer to one request, made without the HTTP library, so every
// handler can be tested and fuzzed on its own.
#pragma once
#include <string>
#include <utility>
#include <vector>

struct Response {
    int status = 200;
    std::string body;
    std::string type = "application/json; charset=utf-8";
    std::vector<std::pair<std::string, std::string>> headers;
};

// {"error": sentence}, with the status.
Response error_response(int status, const std::string &sentence);
