#pragma once

#include <functional>

#include "engine/type.h"

namespace vael {

class Conversation;

struct MarkerKind {
    int ready_after = 50;           // Frames until it takes a press.
    std::function<void()> pressed;  // Before the conversation goes on.
};

// The seal at the end of a line that waits for the player. It grows in, and then a press anywhere dismisses
// the lines on the screen and does what the conversation says of each, oldest first.
class ContinueMarker : public Member<MarkerKind> {
public:
    static Traits traits();

    bool ready() const { return ready_; }

    const Conversation* conversation = nullptr;

    void created() override;
    void on_timer(int timer) override;
    void press_anywhere() override;
    void step() override;

private:
    bool growing_ = false;
    bool ready_ = false;
};

using ContinueKind = Family<ContinueMarker>;

extern const Object<ContinueMarker> continue_parent;
// The usual one.
extern const ContinueKind obj_quitdialog;

}  // namespace vael
