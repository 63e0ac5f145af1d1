// SPDX-FileCopyrightText: 2026 The ZPanelKit developers
// SPDX-License-Identifier: MIT

// Linked into every test: before main() runs, the test gets its own temporary home and XDG
// directories, so no test reads or writes the real user's configuration, and Qt runs offscreen
// (or on the platform that ZPK_TEST_PLATFORM names).

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace {

std::string g_root;

void removeTree(const std::string &path)
{
    // No shell: the path comes from TMPDIR and may hold any character.
    std::error_code error;
    std::filesystem::remove_all(path, error);
    if (error) {
        std::fprintf(stderr, "could not remove %s: %s\n", path.c_str(), error.message().c_str());
    }
}

struct TestEnvironment
{
    TestEnvironment()
    {
        const char *tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/zpk-test-XXXXXX";
        char *made = mkdtemp(pattern.data());
        if (!made) {
            std::perror("mkdtemp");
            std::abort();
        }
        g_root = made;
        const struct
        {
            const char *var;
            const char *sub;
        } dirs[] = {
            {"HOME", "/home"},
            {"XDG_CONFIG_HOME", "/home/.config"},
            {"XDG_DATA_HOME", "/home/.local/share"},
            {"XDG_STATE_HOME", "/home/.local/state"},
            {"XDG_CACHE_HOME", "/home/.cache"},
            {"XDG_CONFIG_DIRS", "/etc/xdg"},
            {"XDG_DATA_DIRS", "/usr/share"},
            {"XDG_RUNTIME_DIR", "/run"},
        };
        for (const auto &d : dirs) {
            const std::string path = g_root + d.sub;
            mkdirs(path);
            setenv(d.var, path.c_str(), 1);
        }
        chmod((g_root + "/run").c_str(), 0700);
        // The test command's second pass of the GUI tests names a real platform (xcb, with
        // DISPLAY set to its own X server); otherwise tests run offscreen.
        const char *platform = std::getenv("ZPK_TEST_PLATFORM");
        if (platform && *platform) {
            setenv("QT_QPA_PLATFORM", platform, 1);
        } else {
            setenv("QT_QPA_PLATFORM", "offscreen", 0);
        }
        setenv("ZPK_TEST_ROOT", g_root.c_str(), 1);
        // Texts come out untranslated unless a test asks for a language.
        setenv("LANGUAGE", "en", 1);
    }
    ~TestEnvironment()
    {
        if (!g_root.empty() && !std::getenv("ZPK_KEEP_TEST_ROOT")) {
            removeTree(g_root);
        }
    }
    static void mkdirs(const std::string &path)
    {
        for (size_t i = 1; i <= path.size(); ++i) {
            if (i == path.size() || path[i] == '/') {
                mkdir(path.substr(0, i).c_str(), 0755);
            }
        }
    }
};

TestEnvironment g_environment;

} // namespace
