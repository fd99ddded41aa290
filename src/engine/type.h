#pragma once

#include <memory>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/instance.h"

namespace vael {

// An object type: a name for a behaviour, and the way to reach its instances. Types are constants that stand
// beside the code of their room and enrol themselves, so no file lists them all.
//
// Whatever is asked or done through a type takes in its descendants, and sees only active instances.
// That there are none is never an error.
class Type {
public:
    Type(const Type&) = delete;
    Type& operator=(const Type&) = delete;
    virtual ~Type();

    static const Type* find(std::string_view name);
    static const std::vector<const Type*>& all_types();

    std::string_view name() const { return name_; }
    const Traits& traits() const { return traits_; }
    bool is(const Type& ancestor) const;
    // Whether its behaviour handles a press or a release on its mask.
    virtual bool takes_clicks() const = 0;

    Instance& create(Point at = {}) const;
    // Creates one unless one exists.
    void ensure(Point at = {}) const;

    bool exists() const { return first() != nullptr; }
    // The oldest, or null.
    Instance* first() const;
    // A snapshot, oldest first.
    std::vector<Instance*> all() const;
    Instance* nearest(Point to) const;
    // The oldest whose mask is under the pointer, or null.
    Instance* under_pointer() const;

    void remove_all() const;
    void change_all_into(const Type& other) const;
    void set_timer(int number, int frames) const;
    void activate() const;
    void deactivate() const;
    // Says that its instances, inactive ones too, will soon be shown as they stand, so that their pictures
    // can be made ready.
    void expect_pictures() const;
    // Says that one will soon be made, so that the pictures that it opens with can be made ready.
    virtual void expect_new() const;
    // The frame of its sprite, or of the one that a room places it with, that one opens on.
    virtual Real opening_frame() const { return 0; }
    void set_active(bool active) const { active ? activate() : deactivate(); }

protected:
    // Where `traits` is silent, `defaults` holds.
    Type(std::string_view name, const Traits& traits, const Traits& defaults);
    // Its sprite at that frame, as `expect_new` does with the first.
    void expect_opening(Real frame) const;

private:
    friend class World;
    template <class, class>
    friend class Member;

    virtual std::unique_ptr<Instance> make() const = 0;
    virtual const std::type_info& behaviour() const = 0;
    virtual const void* untyped_record() const;

    std::string_view name_;
    Traits traits_;
    std::size_t index_;
};

template <class T>
concept ignores_clicks = std::is_same_v<decltype(&T::press), decltype(&Instance::press)> &&
    std::is_same_v<decltype(&T::release), decltype(&Instance::release)>;

// A type whose instances, and those of its descendants, are `T`s.
//
//     const Object<> obj_deadfox{"obj_deadfox"};                        // only a picture
//     const Object<Marker> obj_eye{"obj_eye", {.sprite = "spr_eye"_sprite, .depth = -20}};
template <class T = Instance>
class Object : public Type {
public:
    explicit Object(std::string_view name, const Traits& traits = {}) : Type(name, traits, T::traits()) {}

    bool takes_clicks() const override { return !ignores_clicks<T>; }

    // A behaviour that opens on another frame than its sprite's first says which in `T::opening_frame()` (the
    // one in the player's language); one that shows more than its sprite as it opens tells it in
    // `T::expect_new()`.
    void expect_new() const override {
        expect_opening(opening_frame());
        if constexpr (requires { T::expect_new(); }) T::expect_new();
    }

    Real opening_frame() const override {
        if constexpr (requires { T::opening_frame(); }) {
            return T::opening_frame();
        } else {
            return 0;
        }
    }

    T& create(Point at = {}) const { return cast(Type::create(at)); }

    T* first() const {
        Instance* oldest = Type::first();
        return oldest ? &cast(*oldest) : nullptr;
    }

    // Calls `action` with each that exists now and still does when its turn comes.
    template <class Action>
    void each(Action&& action) const {
        for (Instance* instance : all()) {
            if (instance->active()) action(cast(*instance));
        }
    }

    // Writes a field of every instance: `obj_vibrate.set(&Tremor::destroy, true)`.
    template <class Field, class Owner>
    void set(Field Owner::*field, const std::type_identity_t<Field>& value) const {
        each([&](T& instance) { instance.*field = value; });
    }

    // Reads a field of the oldest instance.
    template <class Field, class Owner>
    Field get(Field Owner::*field, const std::type_identity_t<Field>& if_none = {}) const {
        const T* oldest = first();
        return oldest ? oldest->*field : if_none;
    }

private:
    static T& cast(Instance& instance) { return dynamic_cast<T&>(instance); }
    std::unique_ptr<Instance> make() const override { return std::make_unique<T>(); }
    const std::type_info& behaviour() const override { return typeid(T); }
};

// The behaviour of a family: many types that differ in a record of values.
template <class R, class Base = Instance>
class Member : public Base {
public:
    using Record = R;
    const Record& record() const { return *static_cast<const Record*>(this->type().untyped_record()); }
};

// A type of a family. `T` is a `Member`, or derives from one to add what is really its own.
//
//     using Hotspot = Family<HotspotInstance>;
//     const Hotspot obj_doll{"obj_doll", {.id = 3, .label = 21, .stand = {300, 320}}};
template <class T>
class Family : public Object<T> {
public:
    Family(std::string_view name, typename T::Record record, const Traits& traits = {})
        : Object<T>(name, traits), record_(std::move(record)) {}

    const typename T::Record& record() const { return record_; }

    // A behaviour that shows more than its sprite as it opens tells it in `T::expect_new(record)`.
    void expect_new() const override {
        Object<T>::expect_new();
        if constexpr (requires { T::expect_new(record_); }) T::expect_new(record_);
    }

private:
    const void* untyped_record() const override { return &record_; }

    typename T::Record record_;
};

}  // namespace vael
