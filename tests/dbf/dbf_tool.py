"""Independent readers and writers for the store's interoperability tests.

dump PATH        prints the rows of a table read by dbfread, as JSON
make KIND PATH   writes the fixture table of a kind (db3, fp, vfp) with python-dbf
"""
import datetime
import decimal
import json
import sys


def dump(path):
    from dbfread import DBF
    table = DBF(path, char_decode_errors='strict', load=True)
    def plain(v):
        if isinstance(v, (datetime.date, datetime.datetime)):
            return v.isoformat()
        if isinstance(v, decimal.Decimal):
            return float(v)
        if isinstance(v, bytes):
            return v.decode('cp1251')
        return v
    rows = [{k: plain(v) for k, v in r.items()} for r in table.records]
    out = {'encoding': table.encoding, 'fields': [[f.name, f.type, f.length, f.decimal_count] for f in table.fields],
           'rows': rows}
    sys.stdout.write(json.dumps(out, ensure_ascii=True))


ROWS = [
    ('Пётр Ёлкин', 'первая\r\nвторая\rтретья', 12.5, datetime.date(2006, 2, 28), True),
    ('Ivan', '', -3.25, None, False),
]


def make(kind, path):
    import dbf
    spec = 'name C(12); note M; dose N(8,2); born D; ok L'
    if kind == 'vfp':
        spec += '; cnt I; val B; cost Y; at T; maybe L null'
    table = dbf.Table(path, spec, dbf_type=kind, codepage='cp1251')
    table.open(dbf.READ_WRITE)
    for i, row in enumerate(ROWS):
        if kind == 'vfp':
            extra = (7, 2.5, 3.25, datetime.datetime(2020, 1, 2, 3, 4, 5)) if i == 0 else (-1, 0.0, 0, None)
            row = row + extra + ((None,) if i == 0 else (True,))
        table.append(row)
    table.close()


if __name__ == '__main__':
    if sys.argv[1] == 'dump':
        dump(sys.argv[2])
    elif sys.argv[1] == 'make':
        make(sys.argv[2], sys.argv[3])
    else:
        sys.exit('unknown command')
