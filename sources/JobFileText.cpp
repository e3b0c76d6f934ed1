/*
 * Walks the text one UTF-16 unit at a time and returns false at the first unit a job file cannot
 * carry.
 */
#include "JobFileText.h"

bool fitsJobFile(const QString& text)
{
    for (int i = 0; i < text.size(); ++i) {
        const ushort c = text.at(i).unicode();
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r')
            return false;
        if (c == 0xFFFE || c == 0xFFFF || QChar::isLowSurrogate(c))
            return false;
        // A valid pair is stepped over whole, so its low half never reaches the unpaired-surrogate
        // check above.
        if (QChar::isHighSurrogate(c)) {
            if (i + 1 == text.size() || !text.at(i + 1).isLowSurrogate())
                return false;
            ++i;
        }
    }
    return true;
}
