#pragma once

#include <QHash>
#include <QList>
#include <QMultiHash>
#include <QString>

// The job records of a thumbnail client: the batch in the helper's hands and the
// records waiting for the next one. Both may hold a key more than once. The tables
// own their records.
template <typename Data>
class ThumbnailJobTables
{
public:
    ThumbnailJobTables() = default;
    ThumbnailJobTables(const ThumbnailJobTables&) = delete;
    ThumbnailJobTables& operator=(const ThumbnailJobTables&) = delete;
    ~ThumbnailJobTables() { deleteAll(); }

    // A key that already waits gets the new record beside the old one. Null records are dropped.
    void addWaiting(const QHash<QString, Data*>& items)
    {
        for (auto it = items.cbegin(); it != items.cend(); ++it)
            if (it.value())
                waiting.insert(it.key(), it.value());
    }

    void deleteRunning()
    {
        qDeleteAll(running);
        running.clear();
    }

    void deleteAll()
    {
        deleteRunning();
        qDeleteAll(waiting);
        waiting.clear();
    }

    // The waiting records become the running batch; true when it holds any.
    bool takeWaiting()
    {
        deleteRunning();
        running.swap(waiting);
        return !running.isEmpty();
    }

    const QMultiHash<QString, Data*>& runningRecords() const { return running; }

    // Every record of the running batch, removed from it; the caller owns them.
    QList<Data*> takeAllRunning()
    {
        const QList<Data*> records = running.values();
        running.clear();
        return records;
    }

    // The records that a line for `key` delivers, removed from the batch: of several
    // records under the key, the one added last for each item (items of one file share
    // their key and their thumbnail); the others are deleted. Empty when the batch has
    // no such key.
    QList<Data*> takeRunning(const QString& key)
    {
        const QList<Data*> records = running.values(key); // newest first
        running.remove(key);
        QList<Data*> delivered;
        QList<const QObject*> items;
        for (Data* record : records) {
            if (items.contains(record->item.data())) {
                delete record;
                continue;
            }
            items.append(record->item.data());
            delivered.append(record);
        }
        return delivered;
    }

    // Hands each record that a line for `key` delivers (see takeRunning) to `deliver`,
    // then deletes it: the receiver uses a record during the call only.
    template <typename Deliver>
    void deliverRunning(const QString& key, Deliver deliver)
    {
        const QList<Data*> records = takeRunning(key);
        for (Data* record : records) {
            deliver(record);
            delete record;
        }
    }

private:
    QMultiHash<QString, Data*> running;
    QMultiHash<QString, Data*> waiting;
};
