// The publishing wizard: one page naming the site folder with its file count and size, and
// the Finish and Cancel buttons. Finish is offered only for a folder that exists.
#pragma once

#include "pubwiz/site_summary.h"

#include <QWizard>

class PublishWizard : public QWizard {
public:
    PublishWizard(const SiteSummary &site, QWidget *owner);
};

// "1,234,567 bytes"
QString byte_count_text(std::int64_t bytes);
