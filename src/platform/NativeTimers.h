#pragma once
// Private to the platform layer: the tick sources whose native timers run, by
// the id the system calls back with. A call back for an id no longer here (a
// timer stopped, or its source gone, while its message still waited) finds
// nothing.

#include <map>

namespace platform {

template <typename Id, typename Source> class NativeTimers
{
public:
    static void Set(Id id, Source* source) { Table()[id] = source; }
    static void Clear(Id id) { Table().erase(id); }
    static Source* Find(Id id)
    {
        const auto found = Table().find(id);
        return found == Table().end() ? nullptr : found->second;
    }

private:
    static std::map<Id, Source*>& Table()
    {
        static std::map<Id, Source*> table;
        return table;
    }
};

} // namespace platform
