#pragma once

#include <memory>
#include <string>

#include "package/scrambled_definition.h"
#include "package/package_archive.h"
#include "platform/platform.h"
#include "platform/window_host.h"

namespace quizora {

// The bottom of the running program as every layer sees it: the services
// it takes from the system, its windows, and the test its file carries.
// Each layer above adds what it owns (media, attempt, results, start); a
// handler takes the lowest of them that holds what it uses.
class CoreContext {
public:
    CoreContext(Platform& platformServices, WindowHost& windowHost) : platform(platformServices), windows(windowHost) {}
    virtual ~CoreContext() = default;
    CoreContext(const CoreContext&) = delete;
    CoreContext& operator=(const CoreContext&) = delete;

    Platform& platform;
    WindowHost& windows;

    PackageArchive package;      // the test carried by the executable; lives for the process
    std::string testName;  // item 0's name less its last three characters

    // A fresh copy of the test definition from package item 0; handlers
    // build one when they need it and let it go before they return.
    std::unique_ptr<ScrambledDefinition> OpenDefinition();
};

}  // namespace quizora
