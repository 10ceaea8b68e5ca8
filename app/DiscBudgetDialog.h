#pragma once
#include <QDialog>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QListWidget;
class QPushButton;
class TMaskEdit;
class TSpinEdit;

// "Fit to disc": the average video bitrate that fills a disc, worked out live from
// the disc, a reserve, the duration and the audio tracks, capped at the page's
// maximum. One dialog for every video page.
class TDiscBudgetDialog : public QDialog {
    Q_OBJECT
public:
    // minKbps..maxKbps: the page's bitrate field's range; firstAudioKbps 0: no row.
    TDiscBudgetDialog(QWidget* parent, int minKbps, int maxKbps, const QString& duration, int firstAudioKbps);

    // The bitrate shown, or -1 when none can be used.
    int videoKbps() const { return videoKbps_; }

    QComboBox* cmbDisc;
    TSpinEdit* edDiscMB;
    QDoubleSpinBox* edReserve;
    TMaskEdit* edDuration;
    QListWidget* lstAudio;
    QPushButton* btnAddAudio;
    QPushButton* btnRemoveAudio;
    QLabel* lbVideoBitrate;
    QLabel* lbSizes;
    QPushButton* btnUseFit;
    QPushButton* btnCancelFit;

signals:
    void use(int kbps);

private:
    void Recalculate();
    void AddAudioRow(const QString& kbps);

    int minKbps_;
    int maxKbps_;
    int videoKbps_ = -1;
};

// Opens the dialog over a page's fields, the first audio row taken from the Audio
// page's bitrate choice; "Use" sets the bitrate field as typing into it would.
void OpenFitToDisc(TSpinEdit* bitrate, const TSpinEdit* maxBitrate, const TMaskEdit* duration,
                   const QComboBox* audioBitrate);
