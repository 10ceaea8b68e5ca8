#pragma once
#include "EncoderPage.h"

class QCheckBox;
class TDirectoryEdit;

// The Dolby Vision page: its form, its handlers and its job.
class TPageDV : public TEncoderPage {
    Q_OBJECT
public:
    TPageDV(TfrmMain& window, const EncoderPageRow& row, QWidget* pages);
    QPushButton* EncodeButton() const override { return btnEncodeDV; }
    QList<QLineEdit*> StartupFields() const override;
    void AutoDetect() override { btnAutoDetectDVClick(); }

    QWidget* tsDV = nullptr;
    TFilenameEdit* edPythonDV = nullptr;
    TFilenameEdit* edScriptDV = nullptr;
    TFilenameEdit* edDEE = nullptr;
    TFilenameEdit* edDEELicense = nullptr;
    TFilenameEdit* edFFMpegDV = nullptr;
    TFilenameEdit* edInputDV = nullptr;
    QPushButton* btnInfoDV = nullptr;
    TFilenameEdit* edMetadataDV = nullptr;
    TFilenameEdit* edOutputBL = nullptr;
    TFilenameEdit* edOutputEL = nullptr;
    TDirectoryEdit* edTempDV = nullptr;
    QComboBox* cmbFramerateDV = nullptr;
    QPushButton* btnAutoDetectDV = nullptr;
    TSpinEdit* edFramesFrom = nullptr;
    TSpinEdit* edFramesTo = nullptr;
    QCheckBox* chb2passDV = nullptr;
    QCheckBox* chbPauseDV = nullptr;
    QCheckBox* chbGuardDV = nullptr;
    QPlainTextEdit* mParamsDV = nullptr;
    QPushButton* btnResetParamsDV = nullptr;
    QPushButton* btnEditParamsDV = nullptr;
    QPushButton* btnEncodeDV = nullptr;

public slots:
    void btnEncodeDVClick();
    void btnAutoDetectDVClick();
    void edTempDVChange();
    void btnInfoDVClick();
    void btnEditParamsDVClick();
    void btnResetParamsDVClick();

protected:
    ComposedJob ComposeJob(bool askOverwrite) override;
    QLineEdit* GuardInput() const override;
    TGuardReport CheckGuard(const TSourceFacts& source) const override;

private:
    // The guard's reading of the page's controls.
    TGuardDV GuardOptions() const;
    void CreateForm(QWidget* pages);
    void Connect();
};
