// The busy pointer shown while the program works.
#pragma once

namespace karteko {

// Shows the busy pointer for as long as it lives.
class BusyPointer
{
public:
    BusyPointer();
    ~BusyPointer();
    BusyPointer(const BusyPointer &) = delete;
    BusyPointer &operator=(const BusyPointer &) = delete;
};

} // namespace karteko
