# The goods receipt note (report 2): the header block the builder fills on every page,
# the column captions and the designed first row; the total goes into a further row.
Page rptWHInput Width=595.5 Height=823.5 Orientation=1 Caption="Лист 1" Tag="1"
Defaults FontName="Liberation Sans" FontSize=8
Label lbReport(2) Left=24.75 Top=18 Width=265 Height=24 Caption="Приходная накладная №" FontSize=18 FontBold=True
Label lbReport(0) Left=290 Top=18 Width=90 Height=24 Caption="Номер" FontSize=18 FontBold=True
Label lbReport(1) Left=380 Top=18 Width=30 Height=24 Caption="от" FontSize=18
Label lbReport(3) Left=410 Top=18 Width=148 Height=24 Caption="Дата" FontSize=18 FontBold=True
Label lbReport(4) Left=24.75 Top=46 Width=95 Height=16 Caption="Товар принял" FontSize=12
Label lbReport(5) Left=120 Top=46 Width=200 Height=16 Caption="Работник" FontSize=12
Label lbReport(8) Left=325 Top=46 Width=50 Height=16 Caption="Склад" FontSize=12
Label lbReport(7) Left=375 Top=46 Width=183 Height=16 Caption="" FontSize=12
Label lbReport(6) Left=24.75 Top=64 Width=533.25 Height=16 Caption="Примечание" FontSize=12
Frame fmHeader Left=24.75 Top=84.75 Width=533.25 Height=24
  Label lbReportF(20) Left=0 Top=0 Width=31.5 Height=24 Caption="№ п/п" BorderStyle=1 Alignment=2 FontSize=9.75
  Label lbReportF(21) Left=30.75 Top=0 Width=110.25 Height=24 Caption="Группа" BorderStyle=1 Alignment=2 FontSize=9.75
  Label lbReportF(22) Left=140.25 Top=0 Width=210.75 Height=24 Caption="Комплектующая" BorderStyle=1 Alignment=2 FontSize=9.75
  Label lbReportF(23) Left=350.25 Top=0 Width=43.5 Height=24 Caption="ед.изм." BorderStyle=1 Alignment=2 FontSize=9.75
  Label lbReportF(24) Left=393 Top=0 Width=47.25 Height=24 Caption="Кол-во" BorderStyle=1 Alignment=2 FontSize=9.75
  Label lbReportF(0) Left=439.5 Top=0 Width=45 Height=24 Caption="Цена" BorderStyle=1 Alignment=2 FontSize=9.75
  Label lbReportF(1) Left=483.75 Top=0 Width=49.5 Height=24 Caption="Сумма" BorderStyle=1 Alignment=2 FontSize=9.75
End
Label lbData1(0) Left=24.75 Top=108 Width=31.5 Height=15 Caption=" " BorderStyle=1 Alignment=2
Label lbData2(0) Left=55.5 Top=108 Width=110.25 Height=15 Caption=" " BorderStyle=1
Label lbData3(0) Left=165 Top=108 Width=210.75 Height=15 Caption=" " BorderStyle=1
Label lbData4(0) Left=375 Top=108 Width=43.5 Height=15 Caption=" " BorderStyle=1 Alignment=2
Label lbData5(0) Left=417.75 Top=108 Width=47.25 Height=15 Caption=" " BorderStyle=1 Alignment=2
Label lbData6(0) Left=464.25 Top=108 Width=45 Height=15 Caption=" " BorderStyle=1 Alignment=2
Label lbData7(0) Left=508.5 Top=108 Width=49.5 Height=15 Caption=" " BorderStyle=1 Alignment=2
Frame fmFooter Left=24.75 Top=790 Width=533.25 Height=20
  Label lbFooterF(0) Left=0 Top=2 Width=250 Height=14 Caption=""
  Label lbFooterF(1) Left=283.25 Top=2 Width=250 Height=14 Caption="" Alignment=1
End
