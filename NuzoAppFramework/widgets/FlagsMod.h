#pragma once
// Widget flags: which of the update, draw, clip, hit-test and focus steps are
// in force for a widget during a traversal, and a modifier that a container
// applies to itself and everything below it.

namespace Nuzo {

enum WidgetFlag {
    WIDGET_FLAG_UPDATE = 1,
    WIDGET_FLAG_MARK_DIRTY = 2,
    WIDGET_FLAG_DRAW = 4,
    WIDGET_FLAG_CLIP = 8,
    WIDGET_FLAG_HIT_TEST = 16,
    WIDGET_FLAG_FOCUS = 32,
};

class FlagsMod {
public:
    FlagsMod() = default;
    FlagsMod(int addFlags, int removeFlags) : mAddFlags(addFlags), mRemoveFlags(removeFlags) {}

    int Apply(int flags) const { return (flags | mAddFlags) & ~mRemoveFlags; }
    bool Removes(int flag) const { return (mRemoveFlags & flag) != 0; }

    int mAddFlags = 0;
    int mRemoveFlags = 0;
};

} // namespace Nuzo
