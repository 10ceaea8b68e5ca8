#pragma once
#include "EncoderPage.h"

class QCheckBox;

// The x265 page: its form, its handlers and its job.
class TPage265 : public TEncoderPage {
    Q_OBJECT
public:
    TPage265(TfrmMain& window, const EncoderPageRow& row, QWidget* pages);
    QPushButton* EncodeButton() const override { return btnEncode265; }
    QList<QLineEdit*> StartupFields() const override;
    void AutoDetect() override { btnAutoDetect265Click(); }

    QWidget* ts265 = nullptr;
    TFilenameEdit* edX265 = nullptr;
    TFilenameEdit* edFFmpeg = nullptr;
    TFilenameEdit* edInput265 = nullptr;
    QPushButton* btnInfo265 = nullptr;
    TFilenameEdit* edOutput265 = nullptr;
    QComboBox* cmbSpeed265 = nullptr;
    QComboBox* cmbFramerate265 = nullptr;
    QPushButton* btnAutoDetect265 = nullptr;
    TSpinEdit* edBitrate265 = nullptr;
    TSpinEdit* edMaxBitrate265 = nullptr;
    TSpinEdit* edBufsize265 = nullptr;
    QComboBox* cmbTune265 = nullptr;
    QCheckBox* chbHDR = nullptr;
    QCheckBox* chb2pass265 = nullptr;
    QCheckBox* chbPause265 = nullptr;
    QCheckBox* chbGuard265 = nullptr;
    QCheckBox* chbCheckStream265 = nullptr;
    TMaskEdit* edTime265 = nullptr;
    QLabel* lbSize265 = nullptr;
    QPlainTextEdit* mParams265 = nullptr;
    QPushButton* btnResetParams265 = nullptr;
    QPushButton* btnEditParams265 = nullptr;
    QPlainTextEdit* mParamsHDR = nullptr;
    QPushButton* btnResetParamsHDR = nullptr;
    QPushButton* btnEditParamsHDR = nullptr;
    QPushButton* btnHDRFromSource = nullptr;
    QPushButton* btnEncode265 = nullptr;

public slots:
    void btnEncode265Click();
    void edMaxBitrate265Change();
    void btnAutoDetect265Click();
    void edTime265Change();
    void edBitrate265Change();
    void btnHDRFromSourceClick();
    void btnInfo265Click();
    void btnEditParams265Click();
    void btnEditParamsHDRClick();
    void btnResetParams265Click();
    void btnResetParamsHDRClick();

protected:
    ComposedJob ComposeJob(bool askOverwrite) override;
    QLineEdit* GuardInput() const override;
    TGuardReport CheckGuard(const TSourceFacts& source) const override;

private:
    // The guard's reading of the page's controls.
    TGuardX265 GuardOptions() const;
    void CreateForm(QWidget* pages);
    void Connect();
};
