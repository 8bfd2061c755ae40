#pragma once
// When a web-view ad page that failed to load is asked for again: a second after its first
// failure, twice as long after each further one, up to five minutes, for as long as it fails
// (an ad server may come up at any time). What the page reports goes to the log for its first
// failure and, of the tries after it, only for those that waited the longest: a run without an
// ad server logs one try every five minutes, not every try. A page that loads starts over.
class PageRetry {
public:
    static constexpr float FIRST_DELAY_SECONDS = 1;
    static constexpr float LONGEST_DELAY_SECONDS = 300;

    // The page failed to load: the next try waits the next delay.
    void failed();
    // The page loaded: a later failure is a first one again.
    void loaded();
    // Counts down game time; true once, when the page is due to be asked for again.
    bool due(float dt);
    // Whether what the page reports now (its navigation and its failure) is logged.
    bool isLogged() const { return logged_; }

private:
    float delay_ = 0;  // the wait before the try last asked for; 0 before a failure
    // Until that try, or negative when none is waiting; in double, as five minutes of frame
    // steps summed in float would drift by frames.
    double remaining_ = -1;
    bool logged_ = true;
};
