// A fresh engine per test with its resources in a temporary folder the test fills.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/input.h"

namespace present_test {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("present-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
        engine::EngineConfig cfg;
        cfg.resourceDir = dir_.string();
        eng_ = std::make_unique<engine::Engine>(cfg);
    }
    void TearDown() override {
        eng_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    void Write(const std::string& rel, const std::string& content) {
        auto p = dir_ / rel;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << content;
    }
    void Tap(engine::Vec2 at) {
        engine::Input::FeedPointerDown(at);
        eng_->Step();
        engine::Input::FeedPointerUp(at);
        eng_->Step();
        eng_->Step();
    }
    engine::Engine& eng() { return *eng_; }

    std::filesystem::path dir_;
    std::unique_ptr<engine::Engine> eng_;
};

/// An SVG of w x h pixels filled with one colour, or split into a left and a right half.
inline std::string Svg(int w, int h, const std::string& left, const std::string& right = "") {
    std::string r = right.empty() ? left : right;
    return "<svg xmlns='http://www.w3.org/2000/svg' width='" + std::to_string(w) + "' height='" + std::to_string(h) +
           "'><rect x='0' y='0' width='" + std::to_string(w / 2.0) + "' height='" + std::to_string(h) + "' fill='" +
           left + "'/><rect x='" + std::to_string(w / 2.0) + "' y='0' width='" + std::to_string(w / 2.0) +
           "' height='" + std::to_string(h) + "' fill='" + r + "'/></svg>";
}

}  // namespace present_test
