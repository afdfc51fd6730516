// Notice documents for the scripted host, and serving them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tests/scripted_host/scripted_host.h"

// A notice as published: GBK, the version and the download address between
// their markers, with other text around them.
std::string NoticeDocument(const std::string& version, const std::string& address);

// Serves the notice server's answers in turn, one for each read of the
// notice (nullopt: the read fails); the last one answers every later read.
// Other addresses get nothing.
void ServeNotices(ScriptedHost& host, std::vector<std::optional<std::string>> answers);

// The notice of this build's own version: the program starts.
void ServeCurrentNotice(ScriptedHost& host);

// How often the program read the notice.
int NoticeReads(const ScriptedHost& host);
