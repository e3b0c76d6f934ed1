#pragma once

#include <QHash>

// How deep the categories of a cabinet being read stand, so that none stands deeper
// than the program can walk: the category tree is walked by recursion (layout,
// saving, menus), and a file nested a hundred thousand levels deep would overflow
// the stack. No one files things a thousand levels deep; the levels below that one
// make no categories of their own, and their items go to the category at it, so that
// they cost no more than that category does.
class CategoryDepthLimit
{
public:
    // The deepest level a category stands at; a top category stands at 1.
    static constexpr int deepestLevel = 1000;

    // The category at the deepest level that takes a category read under `parentKey`
    // (-1: at the top), with its items; -1 when the category stands where it is read.
    int takerFor(int parentKey) const
    {
        if (parentKey == -1)
            return -1;
        const int taker = takers.value(parentKey, parentKey);
        return levelOf(taker) >= deepestLevel ? taker : -1;
    }
    // Notes that the category `key` of the file (-1: none) went into `taker`: the
    // categories that name it as their parent go there too.
    void taken(int key, int taker)
    {
        if (key != -1)
            takers.insert(key, taker);
        wasCut = true;
    }
    // Notes where the category `key` was placed.
    void placed(int key, int parentKey)
    {
        levels.insert(key, parentKey == -1 ? 1 : levelOf(parentKey) + 1);
        takers.remove(key);
    }
    bool cut() const { return wasCut; }

private:
    int levelOf(int key) const { return levels.value(key, 1); }

    QHash<int, int> levels;
    QHash<int, int> takers;
    bool wasCut = false;
};
