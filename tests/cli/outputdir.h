#pragma once

// A folder of a test's own to write into, and what it holds.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>

#ifndef _WIN32
#include <sys/stat.h>
#endif

// A fresh, empty folder of the test's own, removed afterwards.
class OutputDir : public testing::Test
{
protected:
    OutputDir()
        : folder(std::filesystem::path(testing::TempDir()) /
                 ("quillmere-output-" + std::to_string(std::random_device()())))
    {
        std::filesystem::create_directories(folder);
    }
    ~OutputDir() override
    {
#ifndef _WIN32
        ::chmod(folder.string().c_str(), 0700);
#endif
        std::filesystem::remove_all(folder);
    }

    // The names of the files in the folder, or in a folder in it.
    std::set<std::string> files(const std::string &inside = {}) const
    {
        std::set<std::string> names;
        for (const std::filesystem::directory_entry &entry :
             std::filesystem::directory_iterator(folder / inside)) {
            // In UTF-8 on every system, as the program writes names.
            const std::u8string name = entry.path().filename().u8string();
            names.emplace(name.begin(), name.end());
        }
        return names;
    }

    std::string read(const std::string &name) const
    {
        std::ifstream file(folder / name, std::ios::binary);
        std::ostringstream bytes;
        bytes << file.rdbuf();
        return bytes.str();
    }

    void write(const std::string &name, const std::string &bytes) const
    {
        std::ofstream(folder / name, std::ios::binary) << bytes;
    }

    const std::filesystem::path folder;
};
