/*
 * Runs every listed script as its own test, booted from the save that script names first.
 */
#include "support/game_test.h"

namespace vael {
namespace {

class Script : public GameTest, public testing::WithParamInterface<std::string> {};

TEST_P(Script, PlaysThrough) {
    boot(first_save_of(GetParam()));
    play(text_of(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(All, Script, testing::ValuesIn(script_names()), [](const auto& test) {
    // GoogleTest allows no slash in a parameter's name.
    std::string name = test.param;
    std::ranges::replace(name, '/', '_');
    return name;
});

}  // namespace
}  // namespace vael
