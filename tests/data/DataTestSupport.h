#pragma once
// Points the resource layer at a folder for one test and puts the old roots back afterwards.
#include <filesystem>
#include <vector>

#include "platform/core/Resources.h"

class ScopedResourceRoot {
public:
    explicit ScopedResourceRoot(const std::filesystem::path& root) : saved_(eng::Resources::Roots()) {
        eng::Resources::SetRoots({root});
    }
    ~ScopedResourceRoot() { eng::Resources::SetRoots(saved_); }
    ScopedResourceRoot(const ScopedResourceRoot&) = delete;
    ScopedResourceRoot& operator=(const ScopedResourceRoot&) = delete;

private:
    std::vector<std::filesystem::path> saved_;
};
