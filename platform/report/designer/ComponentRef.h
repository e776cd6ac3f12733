#pragma once

namespace tcecv::report::designer {

/// A component of the edited layout: the index of its band (in `bandSlots` order) and its index in
/// the band. Valid for the layout it was taken from; undo restores the same structure.
struct ComponentRef {
    int band = -1;
    int index = -1;
    bool operator==(const ComponentRef& o) const { return band == o.band && index == o.index; }
    bool operator!=(const ComponentRef& o) const { return !(*this == o); }
    bool operator<(const ComponentRef& o) const { return band != o.band ? band < o.band : index < o.index; }
};

} // namespace tcecv::report::designer
