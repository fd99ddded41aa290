/*
 * Enrols types and turns what is asked of a type into work on its instances. Lookups read the
 * running world's member lists, which hold the instances of a type and its descendants by age,
 * inactive ones included; hence the checks for active ones here. Bulk calls such as `remove_all`
 * go over the copy that `all` makes, while creation and activation are left to the world.
 */
#include "engine/type.h"

#include <stdexcept>
#include <string>

#include "engine/world.h"

namespace vael {
namespace {

std::vector<const Type*>& enrolled() {
    static std::vector<const Type*> types;
    return types;
}

std::size_t next_index() {
    static std::size_t count = 0;
    // Never reused, even after a type is destroyed: the world's member lists are indexed by it.
    return count++;
}

}  // namespace

// Takes parent, sprite and depth from `traits` where set, else from `defaults`. A type is visible
// only if both say so, and abstract by its own traits alone.
Type::Type(std::string_view name, const Traits& traits, const Traits& defaults)
    : name_(name),
      traits_{.parent = traits.parent ? traits.parent : defaults.parent,
              .sprite = traits.sprite ? traits.sprite : defaults.sprite,
              .depth = traits.depth ? traits.depth : defaults.depth,
              .visible = traits.visible && defaults.visible,
              .abstract = traits.abstract},
      index_(next_index()) {
    // A parent that shares its children's behaviour is handed itself by that behaviour's defaults.
    if (traits_.parent == this) traits_.parent = nullptr;
    enrolled().push_back(this);
}

Type::~Type() { std::erase(enrolled(), this); }

const std::vector<const Type*>& Type::all_types() { return enrolled(); }

const Type* Type::find(std::string_view name) {
    const auto found = std::ranges::find(enrolled(), name, &Type::name);
    return found == enrolled().end() ? nullptr : *found;
}

// Family overrides this, so it is reached when a Member behaviour is used with a plain Object.
const void* Type::untyped_record() const {
    throw std::logic_error(std::string{name_} + " has the behaviour of a family but no record");
}

bool Type::is(const Type& ancestor) const {
    for (const Type* type = this; type; type = type->traits_.parent) {
        if (type == &ancestor) return true;
    }
    return false;
}

Instance& Type::create(Point at) const { return world().create(*this, {.at = at}); }

void Type::ensure(Point at) const {
    // Inactive instances do not count as existing, so one may be created beside them.
    if (!exists()) create(at);
}

Instance* Type::first() const {
    for (Instance* instance : world().members(*this)) {
        if (instance->active()) return instance;
    }
    return nullptr;
}

std::vector<Instance*> Type::all() const {
    std::vector<Instance*> active;
    for (Instance* instance : world().members(*this)) {
        if (instance->active()) active.push_back(instance);
    }
    return active;
}

Instance* Type::nearest(Point to) const {
    const std::vector<Instance*> instances = all();
    if (instances.empty()) return nullptr;
    // Of equally near instances the oldest wins, as `min` returns the first.
    return std::ranges::min(instances, {},
                            [to](const Instance* one) { return distance(one->position(), to); });
}

Instance* Type::under_pointer() const {
    for (Instance* instance : world().members(*this)) {
        if (instance->active() && instance->under_pointer()) return instance;
    }
    return nullptr;
}

void Type::remove_all() const {
    // Goes over a copy, since removal takes instances out of the member list.
    for (Instance* instance : all()) instance->remove();
}

void Type::change_all_into(const Type& other) const {
    for (Instance* instance : all()) instance->change_into(other);
}

void Type::set_timer(int number, int frames) const {
    for (Instance* instance : all()) instance->set_timer(number, frames);
}

void Type::expect_pictures() const {
    for (const Instance* instance : world().members(*this)) expect_sprite(instance->sprite, instance->frame);
}

void Type::expect_new() const { expect_sprite(traits_.sprite); }

void Type::expect_opening(Real frame) const { expect_sprite(traits_.sprite, frame); }

// Does not go through `all`, which would leave out the inactive ones.
void Type::activate() const { world().set_active(*this, true); }
void Type::deactivate() const { world().set_active(*this, false); }

}  // namespace vael
