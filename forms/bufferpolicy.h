// Which hidden screens keep their drawing buffers. A screen's buffer holds
// its window's pixels; a hidden screen that keeps it can be put back on the
// display without first allocating one. The screens hidden most recently
// keep theirs (the way back: a section page's "Return to Main Menu"), every
// other hidden screen gives its buffer back until it is shown again.
#pragma once

#include <vector>

namespace forms {

class BufferPolicy {
public:
    // How many hidden screens keep their buffers, chosen by measurement:
    // each kept buffer is about 1 MB of peak memory, a dropped one costs its
    // next showing a new buffer.
    static constexpr int kKeptBuffers = 1;

    explicit BufferPolicy(int kept = kKeptBuffers);

    int kept() const { return kept_; }
    // The screen was hidden; it keeps its buffer for now.
    void hidden(int screen);
    // The screen is being shown: it holds its buffer and is no longer hidden.
    // Returns the hidden screens that give their buffers back now, oldest
    // first. Navigation hides the screen it leaves before it shows the next
    // one, so the screen coming back is never among them.
    std::vector<int> shown(int screen);
    // Whether a hidden screen holds its buffer by this policy.
    bool keeps(int screen) const;

private:
    int kept_;
    std::vector<int> keeping_;  // hidden screens holding their buffers, most recently hidden first
};

}  // namespace forms
