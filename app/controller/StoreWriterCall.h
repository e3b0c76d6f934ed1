#pragma once

#include <QString>

#include <functional>

// A step of the store that the GUI thread needs the end of (a lock taken where the store
// moved, the store opened there) runs on the writer, the one thread that waits on the
// store, while the GUI thread goes on with its event loop.
namespace StoreWriterCall {

// Runs `work` on the writer and returns once it has run: true, or false when the writer
// ended nothing for `silence` ms (a store that does not answer) or the program quits.
// `work` may then still run later: it must own, or share, what it touches.
bool run(const QString& key, std::function<void()> work, int silence);

} // namespace StoreWriterCall
