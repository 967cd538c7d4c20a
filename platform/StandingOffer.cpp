#include "platform/StandingOffer.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QStringList>

#include "platform/KeyboardFocus.h"
#include "platform/WaylandPlatform.h"

namespace StandingOffer {

bool NewOfferRefused() { return IsWaylandPlatform() && !KeyboardFocus::Holder(); }

bool Rewrite(const QMimeData& data) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard->ownsClipboard()) return false;
  // While the program holds the clipboard, Qt's platform clipboard gives the
  // very data its offer serves the desktop from.
  auto* standing = const_cast<QMimeData*>(clipboard->mimeData());
  if (!standing) return false;
  const QStringList kinds = standing->formats();
  if (kinds.isEmpty()) return false;
  for (const QString& kind : kinds) {
    if (!data.hasFormat(kind)) return false;
    // A text area's data is made when first asked for: made now, it is not
    // made again over what is written here.
    (void)standing->data(kind);
  }
  for (const QString& kind : kinds) standing->setData(kind, data.data(kind));
  return true;
}

}  // namespace StandingOffer
