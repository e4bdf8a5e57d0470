/*
 * Keeps a bounded list of distinct paths, in which Add does the ordering, the duplicate check and
 * the trimming, and SetFiles fills the list through it. AbbreviatePath is independent of the list.
 */
#include "RecentFileList.h"

#include <algorithm>

void CRecentFileList::Add(const std::string& path)
{
    // Removing first moves a known path to the front instead of repeating it.
    Remove(path);
    m_files.insert(m_files.begin(), path);
    if (m_files.size() > static_cast<std::size_t>(m_size)) {
        m_files.resize(static_cast<std::size_t>(m_size));
    }
}

void CRecentFileList::Remove(const std::string& path)
{
    m_files.erase(std::remove(m_files.begin(), m_files.end(), path), m_files.end());
}

void CRecentFileList::SetFiles(const std::vector<std::string>& files)
{
    m_files.clear();
    // Backwards, because Add inserts at the front: {a, b, a} ends as a, b.
    for (auto it = files.rbegin(); it != files.rend(); ++it) {
        if (!it->empty()) {
            Add(*it);
        }
    }
}

std::string AbbreviatePath(const std::string& path, std::size_t maxLength)
{
    if (path.size() <= maxLength) {
        return path;
    }
    // Only "/" separates folders here; "\" is part of a name.
    const std::size_t lastSeparator = path.rfind('/');
    const std::string name =
        lastSeparator == std::string::npos ? path : path.substr(lastSeparator + 1);
    // The first folder, kept as the anchor: "/home/".
    const std::size_t firstEnd = path.find('/', path.find_first_not_of('/'));
    if (firstEnd == std::string::npos || lastSeparator == std::string::npos) {
        return name;
    }
    const std::string head = path.substr(0, firstEnd + 1) + "...";
    // Take whole parts from the end while they fit behind the head.
    std::size_t cut = lastSeparator;
    // With a limit of 20, "/home/u/data/maps/a.map" becomes "/home/.../maps/a.map", exactly 20
    // bytes; adding "/data" would make 25.
    while (cut > firstEnd) {
        const std::size_t previous = path.rfind('/', cut - 1);
        if (previous == std::string::npos || previous <= firstEnd ||
            head.size() + (path.size() - previous) > maxLength) {
            break;
        }
        cut = previous;
    }
    const std::string shortened = head + path.substr(cut);
    // For "dir/file" the "..." only lengthens the path, so the name is returned.
    return shortened.size() <= maxLength ? shortened : name;
}
