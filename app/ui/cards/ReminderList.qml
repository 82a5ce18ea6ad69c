import QtQuick
import Tickvale.Ui

// The list of the home screen's section. Its delegates reach the theme and the screen's state
// through it (ListView.view), since a delegate cannot see the ids around it.
ListView {
    objectName: "reminderList"
    required property WindowTheme theme
    required property HomeScreenState home

    clip: true
    cacheBuffer: 400
    boundsBehavior: Flickable.StopAtBounds
}
