// How a start URL is loaded: an empty text makes an empty document, a text with one of the
// URL schemes is loaded as a URL, anything else is a file path.
#pragma once

#include <QString>

enum class StartUrlKind { Empty, Url, FilePath };

StartUrlKind ClassifyStartUrl(const QString &url);
