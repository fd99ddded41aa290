#pragma once

#include <array>

#include "engine/type.h"

namespace vael {

struct Round {
    int number;  // in the maze's table of rounds
};

class Watcher : public Member<Round> {
public:
    bool attacking = false;

    void created() override;
    void on_timer(int number) override;
    void step() override;
    void end_step() override;
    void draw() override;

    // Whether he looks her way along his row, for what shows of him in the dark.
    bool faces_her() const;

private:
    enum Timer { strike, wane };

    void face_the_way_he_walks();
    void catch_her();
};

extern const std::array<const Family<Watcher>*, 10> watchers;

class Cat : public Instance {
public:
    void created() override;
    void on_timer(int number) override;
    void step() override;
    void draw() override;

private:
    enum Timer { first_run, second_run };

    bool turnit_ = false;  // its first run is behind it
    bool once_ = true;     // she counts as far away
    bool running_ = false;
};

extern const Object<Cat> obj_mazekisu_1;

}  // namespace vael
