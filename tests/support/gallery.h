#pragma once
// Pictures of the widgets for a reviewer: written into $RQ_GALLERY_DIR, or
// build/tests/gallery.

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QWidget>

namespace rq::test {

// The gallery folder, made.
inline QString GalleryDir() {
    const QByteArray env = qgetenv("RQ_GALLERY_DIR");
    const QString dir = env.isEmpty() ? QStringLiteral(QT_TESTCASE_BUILDDIR "/gallery")
                                      : QString::fromLocal8Bit(env);
    QDir().mkpath(dir);
    return dir;
}

// Renders the widget into "<name>.png" in the gallery; true when the file is there.
inline bool SaveToGallery(QWidget& widget, const QString& name) {
    const QString file = GalleryDir() + "/" + name + ".png";
    return widget.grab().save(file) && QFileInfo(file).size() > 0;
}

} // namespace rq::test
