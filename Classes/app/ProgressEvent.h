#pragma once
// One event's progress (a first clear, a reward, an unlock): every save made while one of these
// lives reaches the settings store in the one commit that ends the outermost of them, so a kill
// keeps all of the event or none of it. The journal lines the event reports are held back until
// that commit and then written in order, marked "unsaved" when it did not hold.
#include <nlohmann/json.hpp>

class ProgressEvent {
public:
    ProgressEvent();
    ~ProgressEvent();
    ProgressEvent(const ProgressEvent&) = delete;
    ProgressEvent& operator=(const ProgressEvent&) = delete;

    // Outside any event the line is written at once, as it is.
    static void journal(const char* event, nlohmann::json fields);
};
