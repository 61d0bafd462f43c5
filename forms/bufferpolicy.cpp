/*
 * Keeps hidden screens in a list, newest first; hiding only adds to it, and the next showing trims
 * it.
 */
#include "bufferpolicy.h"

#include <algorithm>

namespace forms {

// With a negative limit the loop in shown() would run on past an empty list.
BufferPolicy::BufferPolicy(int kept) : kept_(std::max(kept, 0)) {}

void BufferPolicy::hidden(int screen)
{
    std::erase(keeping_, screen);
    keeping_.insert(keeping_.begin(), screen);
}

std::vector<int> BufferPolicy::shown(int screen)
{
    // Goes before the trimming: with a limit of 1, hiding 0, then 1, then showing 0 drops nothing.
    std::erase(keeping_, screen);
    std::vector<int> dropped;
    while (int(keeping_.size()) > kept_) {
        dropped.push_back(keeping_.back());
        keeping_.pop_back();
    }
    return dropped;
}

bool BufferPolicy::keeps(int screen) const
{
    return std::find(keeping_.begin(), keeping_.end(), screen) != keeping_.end();
}

}  // namespace forms
