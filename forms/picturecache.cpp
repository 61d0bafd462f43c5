/*
 * Serves pixmaps and icons through one template, so both go through the same lookup, load and
 * failure steps.
 */
#include "picturecache.h"

#include "conversions.h"
#include "failure.h"

#include <QHash>
#include <QString>

#include <string>

namespace forms {

namespace {

template <class T> T loadOnce(std::string_view resource, const char* what)
{
    // Each T has its own table, so a pixmap and an icon of one name stay apart.
    static QHash<QString, T> cache;
    const QString key = toQString(resource);
    if (auto it = cache.constFind(key); it != cache.constEnd())
        return *it;
    T loaded(key);
    // Thrown before the insert, so a failed load is tried again next time.
    if (loaded.isNull())
        throw Failure(std::string("Cannot load ") + what + " " + std::string(resource));
    cache.insert(key, loaded);
    return loaded;
}

}  // namespace

QPixmap PictureCache::pixmap(std::string_view resource)
{
    return loadOnce<QPixmap>(resource, "picture");
}

QIcon PictureCache::icon(std::string_view resource)
{
    return loadOnce<QIcon>(resource, "icon");
}

}  // namespace forms
