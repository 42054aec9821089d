// A modal dialog whose whole content is a KvSpinner: it blocks the window until its user closes it, and
// grows (never shrinks) to fit its middle text.
import QtQuick
import QtQuick.Controls.Basic
import Korvanta.Control

KvDialog {
    id: control

    property bool autoResizing: true

    property alias topText: spinner.topText
    property alias centerText: spinner.centerText
    property alias bottomText: spinner.bottomText
    property alias topTextFont: spinner.topTextFont
    property alias centerTextFont: spinner.centerTextFont
    property alias bottomTextFont: spinner.bottomTextFont
    property alias topTextHorizontalAlignment: spinner.topTextHorizontalAlignment
    property alias centerTextHorizontalAlignment: spinner.centerTextHorizontalAlignment
    property alias bottomTextHorizontalAlignment: spinner.bottomTextHorizontalAlignment
    property alias topTextVerticalAlignment: spinner.topTextVerticalAlignment
    property alias centerTextVerticalAlignment: spinner.centerTextVerticalAlignment
    property alias bottomTextVerticalAlignment: spinner.bottomTextVerticalAlignment
    property alias topTextColor: spinner.topTextColor
    property alias centerTextColor: spinner.centerTextColor
    property alias bottomTextColor: spinner.bottomTextColor
    property alias topTextWrapMode: spinner.topTextWrapMode
    property alias centerTextWrapMode: spinner.centerTextWrapMode
    property alias bottomTextWrapMode: spinner.bottomTextWrapMode
    property alias topTextPadding: spinner.topTextPadding
    property alias centerTextPadding: spinner.centerTextPadding
    property alias bottomTextPadding: spinner.bottomTextPadding
    property alias topTextTopPadding: spinner.topTextTopPadding
    property alias topTextBottomPadding: spinner.topTextBottomPadding
    property alias topTextLeftPadding: spinner.topTextLeftPadding
    property alias topTextRightPadding: spinner.topTextRightPadding
    property alias centerTextTopPadding: spinner.centerTextTopPadding
    property alias centerTextBottomPadding: spinner.centerTextBottomPadding
    property alias centerTextLeftPadding: spinner.centerTextLeftPadding
    property alias centerTextRightPadding: spinner.centerTextRightPadding
    property alias bottomTextTopPadding: spinner.bottomTextTopPadding
    property alias bottomTextBottomPadding: spinner.bottomTextBottomPadding
    property alias bottomTextLeftPadding: spinner.bottomTextLeftPadding
    property alias bottomTextRightPadding: spinner.bottomTextRightPadding
    property alias radiusX: spinner.radiusX
    property alias radiusY: spinner.radiusY
    property alias strokeWidth: spinner.strokeWidth
    property alias palette: spinner.palette
    property alias translucentGray: spinner.translucentGray
    property alias strokeBackgroundColor: spinner.strokeBackgroundColor
    property alias strokeColor: spinner.strokeColor
    property alias backgroundColor: spinner.backgroundColor
    property alias backgroundRaius: spinner.backgroundRaius
    property alias backgroundBorderWidth: spinner.backgroundBorderWidth
    property alias backgroundBorderColor: spinner.backgroundBorderColor
    property alias shortArcAngle: spinner.shortArcAngle
    property alias duration: spinner.duration

    function pause() {
        spinner.pause()
    }

    function start() {
        spinner.start()
    }

    // Grows the dialog to a square that fits the middle text with its paddings and the ring.
    function fitToCenterText() {
        if (!autoResizing)
            return
        centerTextMetrics.font = centerTextFont
        centerTextMetrics.text = centerText
        const allowance = Math.max(2 * centerTextPadding, centerTextLeftPadding + centerTextRightPadding)
        const wanted = centerTextMetrics.advanceWidth + allowance + 2 * strokeWidth + 16
        if (width < wanted) {
            width = wanted
            height = wanted
        }
    }

    implicitWidth: 96
    implicitHeight: 96
    shadowEnabled: false
    modal: true
    closePolicy: Popup.NoAutoClose

    onCenterTextChanged: fitToCenterText()

    TextMetrics {
        id: centerTextMetrics
    }

    contentItem: KvSpinner { // qmllint disable deferred-property-id
        id: spinner
    }
}
