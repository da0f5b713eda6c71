#pragma once

#include "gui/FormWindow.h"

#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

// "Tools >> Manual TARVIK Update": fetches the new program file the deployment names (see
// ProgramUpdate) on a worker thread, the window answering meanwhile, and says how it went.
class FManualUpdate : public FormWindow
{
    Q_OBJECT
public:
    explicit FManualUpdate(QWidget *parent = nullptr);
    ~FManualUpdate() override;
    bool busy() const { return bool(m_download); }

protected:
    void activate() override;

private:
    struct Download;
    void update();
    void showProgress();

    QLabel *m_result;
    QLabel *m_detail;
    QProgressBar *m_progress;
    QPushButton *m_update;
    QTimer *m_poll;
    std::shared_ptr<Download> m_download;   // shared with the worker; none while idle
};
