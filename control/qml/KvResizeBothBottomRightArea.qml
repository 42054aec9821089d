// A resize grip with a fixed side or corner; its user sets controlItem.
import Korvanta.Control

KvResizeArea {
    edge: bottomRightCorner
}
