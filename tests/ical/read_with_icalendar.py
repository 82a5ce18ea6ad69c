#!/usr/bin/python3
"""Prints what python3-icalendar reads from an iCalendar file: one JSON line per VTODO, then
one line with the TZIDs of its VTIMEZONEs. Times are seconds since the epoch."""
import json
import sys

from icalendar import Calendar


def seconds(moment):
    return int(moment.timestamp())


def alarm(component):
    trigger = component['TRIGGER']
    return {
        'action': str(component['ACTION']),
        'description': str(component['DESCRIPTION']),
        'trigger': component.decoded('TRIGGER').total_seconds(),
        'related': trigger.params.get('RELATED', 'START'),
    }


def todo(component):
    item = {
        'uid': str(component['UID']),
        'summary': str(component['SUMMARY']),
        'status': str(component['STATUS']),
        'alarms': [alarm(c) for c in component.subcomponents if c.name == 'VALARM'],
    }
    if 'DUE' in component:
        due = component['DUE']
        item['due'] = seconds(due.dt)
        item['dueWall'] = due.dt.strftime('%Y-%m-%dT%H:%M:%S')
        item['dueZone'] = getattr(due.dt.tzinfo, 'zone', str(due.dt.tzinfo))
        item['dueTzid'] = due.params.get('TZID')
    for key in ('CREATED', 'LAST-MODIFIED', 'COMPLETED', 'DTSTAMP'):
        if key in component:
            item[key.lower()] = seconds(component.decoded(key))
    if 'X-TICKVALE-ORIGIN' in component:
        item['origin'] = str(component['X-TICKVALE-ORIGIN'])
    if 'URL' in component:
        item['url'] = str(component['URL'])
    return item


with open(sys.argv[1], 'rb') as file:
    calendar = Calendar.from_ical(file.read())
for component in calendar.walk('VTODO'):
    print(json.dumps(todo(component), ensure_ascii=False))
print(json.dumps({'timezones': [str(zone['TZID']) for zone in calendar.walk('VTIMEZONE')]}))
