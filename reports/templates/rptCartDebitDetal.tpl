# The detail of the cartridge works (58), landscape: every goods item written off to
# the period's works and every work booked on them, with quantities, selling prices and
# sums; a work's first line carries its number, date, barcode, model and type.
Page rptCartDebitDetal Width=823.5 Height=595.5 Orientation=2 Caption="Лист 1" Tag="1"
Defaults FontName="Liberation Sans" FontSize=8
Label lbHeader(8) Left=20 Top=24 Width=783.5 Height=20 Caption="Детализация работ,выполненных над картриджами" FontSize=12 FontBold=True Alignment=2
Label lbReport(2) Left=20 Top=50 Width=80 Height=14 Caption="Промежуток с" FontBold=True
Label lbHeader(0) Left=100 Top=50 Width=70 Height=14 Caption=" "
Label lbReport(1) Left=175 Top=50 Width=20 Height=14 Caption="по" FontBold=True
Label lbHeader(1) Left=195 Top=50 Width=70 Height=14 Caption=" "
Label lbReport(5) Left=20 Top=66 Width=80 Height=14 Caption="Контрагент" FontBold=True
Label lbHeader(2) Left=100 Top=66 Width=500 Height=14 Caption=" "
Frame fmHeader Left=20 Top=86 Width=784.7 Height=24
  Label lbReportF(20) Left=0 Top=0 Width=30 Height=24 Caption="№" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(21) Left=29.3 Top=0 Width=60 Height=24 Caption="Дата" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(1) Left=88.6 Top=0 Width=80 Height=24 Caption="Штрих-код" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(22) Left=167.9 Top=0 Width=130 Height=24 Caption="Картридж" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(23) Left=297.2 Top=0 Width=90 Height=24 Caption="Тип спецификации" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(0) Left=386.5 Top=0 Width=190 Height=24 Caption="Деталь/Работа" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(2) Left=575.8 Top=0 Width=45 Height=24 Caption="Ед.изм" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(3) Left=620.1 Top=0 Width=50 Height=24 Caption="Кол-во" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(4) Left=669.4 Top=0 Width=55 Height=24 Caption="Цена вых" BorderStyle=1 Alignment=2 FontBold=True
  Label lbReportF(5) Left=723.7 Top=0 Width=60 Height=24 Caption="Сумма" BorderStyle=1 Alignment=2 FontBold=True
End
Label lbData1(0) Left=20 Top=109.3 Width=30 Height=15 Caption=" " BorderStyle=1 Alignment=2
Label lbData2(0) Left=49.3 Top=109.3 Width=60 Height=15 Caption=" " BorderStyle=1 Alignment=2
Label lbData3(0) Left=108.6 Top=109.3 Width=80 Height=15 Caption=" " BorderStyle=1
Label lbData4(0) Left=187.9 Top=109.3 Width=130 Height=15 Caption=" " BorderStyle=1
Label lbData5(0) Left=317.2 Top=109.3 Width=90 Height=15 Caption=" " BorderStyle=1
Label lbData6(0) Left=406.5 Top=109.3 Width=190 Height=15 Caption=" " BorderStyle=1
Label lbData7(0) Left=595.8 Top=109.3 Width=45 Height=15 Caption=" " BorderStyle=1 Alignment=2
Label lbData8(0) Left=640.1 Top=109.3 Width=50 Height=15 Caption=" " BorderStyle=1 Alignment=1
Label lbData9(0) Left=689.4 Top=109.3 Width=55 Height=15 Caption=" " BorderStyle=1 Alignment=1
Label lbData10(0) Left=743.7 Top=109.3 Width=60 Height=15 Caption=" " BorderStyle=1 Alignment=1
Frame fmFooter Left=20 Top=562.0 Width=783.5 Height=20
  Label lbFooterF(0) Left=0 Top=2 Width=250 Height=14 Caption="Print time"
  Label lbFooterF(1) Left=533.5 Top=2 Width=250 Height=14 Caption="Pages" Alignment=1
End
