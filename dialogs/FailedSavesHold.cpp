/*
 * Counts live holds on FailedSaves; releasing the last one schedules its pending messages.
 */
#include "FailedSavesHold.h"

#include "FailedSaves.h"

FailedSavesHold::FailedSavesHold()
{
    ++FailedSaves::instance().holds;
}

FailedSavesHold::~FailedSavesHold()
{
    FailedSaves& saves = FailedSaves::instance();
    if (--saves.holds == 0)
        saves.scheduleMessages();
}
