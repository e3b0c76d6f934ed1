#pragma once

// While any hold lives, failed saves are only noted, told by no message: the quit asks
// about them itself. Each holder keeps one of its own, so that one letting go leaves
// another's in place.
class FailedSavesHold
{
public:
    FailedSavesHold();
    ~FailedSavesHold();
    FailedSavesHold(const FailedSavesHold&) = delete;
    FailedSavesHold& operator=(const FailedSavesHold&) = delete;
};
